// Where the game's sounds go: one small interface with three back ends.
//   SdlAudio       — an SDL2 audio device fed by the Mixer;
//   SilentAudio    — no device (or a failing one): plays nothing, the game goes on;
//   RecordingAudio — tests: keeps every request in order.
#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundEffect.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct SoundRequest {
    SoundEffect effect;
    std::shared_ptr<const SoundClip> clip; // null when its file is missing
    float volume = 1;                      // the world's master volume, > 0
};

class AudioSink {
  public:
    virtual ~AudioSink() = default;
    virtual void play(const SoundRequest& request) = 0;
    virtual std::string backendName() const = 0;
    // Asked by the window loop before it sleeps, with its own clock in seconds: a
    // device quiet for a while is let go (its thread would wake for every buffer of
    // silence) and comes back with the next sound. Returns the seconds until it wants
    // asking again; infinity when it is at rest.
    virtual double rest(double /*now*/) { return std::numeric_limits<double>::infinity(); }
};

class SilentAudio : public AudioSink {
  public:
    void play(const SoundRequest&) override { ++dropped_; }
    std::string backendName() const override { return "silent"; }
    int dropped() const { return dropped_; }

  private:
    int dropped_ = 0;
};

class RecordingAudio : public AudioSink {
  public:
    struct Played {
        SoundEffect effect;
        float volume;
        bool hadClip;
    };
    void play(const SoundRequest& r) override { played_.push_back({r.effect, r.volume, r.clip != nullptr}); }
    std::string backendName() const override { return "recording"; }
    const std::vector<Played>& played() const { return played_; }
    std::vector<SoundEffect> effects() const;
    int count(SoundEffect effect) const;
    void clear() { played_.clear(); }

  private:
    std::vector<Played> played_;
};

} // namespace platform
