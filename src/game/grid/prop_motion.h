#pragma once

#include <map>

#include "engine/core/component.h"

namespace sixfold {

/// Lets the clips of the player beside it move rigid things, such as a door's leaf or a lever's handle.
class PropMotion final : public Component {
public:
    struct Stance {
        static void Describe(Schema<Stance>& schema);

        Vec3 position;
        Quat rotation;
    };

    static void Describe(Schema<PropMotion>& schema);

    /// What the poses named by the clips' keys mean, in the space of a part's parent.
    std::map<std::string, Stance> poses;
    /// Shown at first, and for the poses of a clip that was made for figures.
    std::string restPose;
    std::vector<Ref<Object>> parts;

private:
    void OnStart() override { Show(poses.at(restPose)); }
    void OnLateFrame() override;
    const Stance& StanceOf(const std::string& pose) const;
    void Show(const Stance& stance) const;
};

/// Turns its object to face the viewer, so that a flat sign is never seen edge-on.
class FaceCamera final : public Component {
private:
    void OnLateFrame() override;
};

} // namespace sixfold
