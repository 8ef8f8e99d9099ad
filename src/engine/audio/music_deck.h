#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "engine/audio/score.h"

namespace sixfold {

/// Plays scores on the mixer library's General MIDI bank, one at a time: the newest that is asked for.
///
/// A piece outlasts its request by a moment, so it runs on unbroken when the next scene asks for it too, and a looping
/// piece that comes back later takes up the section in which it was left. Loading happens on a thread of its own.
/// Without a bank the deck is silent.
class MusicDeck {
public:
    struct Request {
        std::uint64_t id = 0;
        std::shared_ptr<const Score> score;
        float level = 1; ///< The piece's own share of the volume.
        float volume = 1;
        bool loop = false;
    };

    /// The mixer library must be open for as long as the deck exists.
    MusicDeck();
    ~MusicDeck();
    MusicDeck(const MusicDeck&) = delete;
    MusicDeck& operator=(const MusicDeck&) = delete;

    void Play(Request request);
    void SetVolume(std::uint64_t id, float volume);
    void Stop(std::uint64_t id);

    /// For the audio thread: gives the library's output, pairs of left and right, its volume and fades.
    void Shape(std::span<float> samples);

private:
    bool PlaysWhatIsWanted() const { return !requests_.empty() && requests_.back().score == playing_; }
    bool IsDueToChange() const;
    void ChangePieces();

    std::mutex mutex_;
    std::condition_variable changeDue_;
    std::vector<Request> requests_;
    std::shared_ptr<const Score> playing_;
    std::map<std::shared_ptr<const Score>, float> secondsPlayed_;
    float secondsUnwanted_ = 0;
    float gain_ = 0;
    float fade_ = 0;
    bool closing_ = false;
    std::thread loader_;
};

} // namespace sixfold
