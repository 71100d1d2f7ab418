// One sound in memory: mono 16-bit samples at a sample rate, and the name it is
// known by ("fill", "solved").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct SoundClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
    int peak() const;   // the largest |sample|, 0..32768
    double rms() const; // the root mean square, 0..1 of full scale
};

} // namespace platform
