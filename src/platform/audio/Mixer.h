// A small software mixer: up to kVoices clips at once, each at its own gain, summed
// into mono 16-bit samples with saturation. When every voice is busy, a new sound
// takes the voice that has played longest. Not thread-safe: the SDL back end calls it
// under the device's lock.
#pragma once

#include "platform/audio/SoundClip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

class Mixer {
  public:
    static constexpr int kVoices = 8;

    void play(std::shared_ptr<const SoundClip> clip, float gain); // gain 0..1; <= 0 plays nothing
    void mix(std::span<std::int16_t> out);                      // fills `out`, advancing every voice
    int activeVoices() const;
    void stopAll();

  private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        size_t position = 0;
        std::int32_t gain = 0; // 0..65536
    };
    std::array<Voice, kVoices> voices_{};
    std::array<std::int32_t, 1024> accum_{};
};

} // namespace platform
