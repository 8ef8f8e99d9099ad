#include "engine/audio/music_deck.h"

#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/synthesiser.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

namespace sixfold {
namespace {

/// The scores are balanced for this bank, and a system's default one can take hundreds of megabytes.
constexpr const char* kBank = "/usr/share/sounds/sf2/TimGM6mb.sf2";
/// Low enough that a full orchestra does not clip inside the library.
constexpr int kLibraryVolume = 40;
constexpr float kMakeUpGain = 3;

constexpr float kLingerSeconds = 3;
constexpr float kFadeSeconds = 0.8F;
/// The library breaks off every note when it loops a file, so the file itself holds this much of repeats.
constexpr float kSeamlessSeconds = 400;

using Music = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

/// Null when there is no bank to play it on.
Music Load(const MusicDeck::Request& request, float fromSeconds) {
    const int rounds = request.loop ? 2 + int(kSeamlessSeconds / request.score->Length()) : 1;
    const std::vector<std::uint8_t> midi = ToMidi(*request.score, fromSeconds, rounds);
    return {Mix_LoadMUSType_RW(SDL_RWFromConstMem(midi.data(), int(midi.size())), MUS_MID, SDL_TRUE), Mix_FreeMusic};
}

} // namespace

MusicDeck::MusicDeck() {
    if (std::error_code unreadable; std::filesystem::exists(kBank, unreadable)) Mix_SetSoundFonts(kBank);
    else Log::Info(std::string(kBank) + " is missing: music plays on the system's MIDI bank, if it has one");
    Mix_VolumeMusic(kLibraryVolume);
    // SDL keeps per-thread state for a thread it did not start until that thread lets it go.
    loader_ = std::thread([this] {
        ChangePieces();
        SDL_TLSCleanup();
    });
}

MusicDeck::~MusicDeck() {
    {
        const std::scoped_lock lock(mutex_);
        closing_ = true;
    }
    changeDue_.notify_one();
    loader_.join();
}

void MusicDeck::Play(Request request) {
    // A cue that cannot be heard would only make a hole in the music.
    if (!request.loop && request.volume <= 0) return;
    const std::scoped_lock lock(mutex_);
    if (!request.loop) secondsPlayed_[request.score] = 0;
    requests_.push_back(std::move(request));
}

void MusicDeck::SetVolume(std::uint64_t id, float volume) {
    const std::scoped_lock lock(mutex_);
    const auto request = std::ranges::find(requests_, id, &Request::id);
    if (request != requests_.end()) request->volume = volume;
}

void MusicDeck::Stop(std::uint64_t id) {
    const std::scoped_lock lock(mutex_);
    std::erase_if(requests_, [id](const Request& request) { return request.id == id; });
}

void MusicDeck::Shape(std::span<float> samples) {
    const std::scoped_lock lock(mutex_);
    const float seconds = float(samples.size()) / 2 / kSampleRate;
    const float gainBefore = gain_ * fade_;
    if (playing_) secondsPlayed_[playing_] += seconds;

    const bool wanted = PlaysWhatIsWanted();
    secondsUnwanted_ = wanted ? 0 : secondsUnwanted_ + seconds;
    const bool stays = playing_ && (wanted || (requests_.empty() && secondsUnwanted_ < kLingerSeconds));
    fade_ = Clamp01(fade_ + (stays ? seconds : -seconds) / kFadeSeconds);
    if (wanted) {
        const Request& request = requests_.back();
        gain_ = request.level * request.volume * kMakeUpGain;
        if (!request.loop && secondsPlayed_[playing_] >= playing_->Length()) requests_.pop_back();
    }

    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] *= Lerp(gainBefore, gain_ * fade_, float(i) / float(samples.size()));
    if (IsDueToChange()) changeDue_.notify_one();
}

bool MusicDeck::IsDueToChange() const { return playing_ ? fade_ == 0 && !PlaysWhatIsWanted() : !requests_.empty(); }

// The library is never called under the lock: its audio thread holds a lock of its own while it waits for ours.
void MusicDeck::ChangePieces() {
    Music music(nullptr, Mix_FreeMusic);
    while (true) {
        Request next;
        float from = 0;
        {
            std::unique_lock lock(mutex_);
            changeDue_.wait(lock, [this] { return closing_ || IsDueToChange(); });
            if (closing_) return;
            playing_ = nullptr;
            if (!requests_.empty()) next = requests_.back();
            if (next.loop) from = next.score->SectionStart(secondsPlayed_[next.score]);
        }
        music.reset();
        if (!next.score) continue;
        music = Load(next, from);
        {
            const std::scoped_lock lock(mutex_);
            playing_ = next.score;
            secondsPlayed_[playing_] = from;
            fade_ = PlaysWhatIsWanted() ? 1 : 0;
        }
        if (music) Mix_PlayMusic(music.get(), next.loop ? -1 : 1);
    }
}

} // namespace sixfold
