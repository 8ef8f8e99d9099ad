#pragma once

#include "engine/audio/audio_source.h"

namespace sixfold {

/// The menu music. A persistent one plays on through the menus and removes itself when a battle is entered.
class MusicPlayer final : public Component {
public:
    static void Describe(Schema<MusicPlayer>& schema);

    Ref<AudioSource> musicSource;
    Ref<AudioSource> ambientSource;
    bool bePersistant = false;

private:
    void OnWake() override;
    void OnFrame() override;

    static inline Ref<MusicPlayer> persistent_;
};

} // namespace sixfold
