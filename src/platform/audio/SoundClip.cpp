/*
 * Measures a clip's loudness in one pass over its samples; both measures give 0 for an empty clip.
 */
#include "platform/audio/SoundClip.h"

#include <cmath>
#include <cstdlib>

namespace platform {

int SoundClip::peak() const {
    int p = 0;
    // Widened to int, so -32768 gives 32768.
    for (std::int16_t s : samples)
        p = std::max(p, std::abs(int(s)));
    return p;
}

double SoundClip::rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (std::int16_t s : samples)
        sum += double(s) * double(s);
    return std::sqrt(sum / double(samples.size())) / 32768.0;
}

} // namespace platform
