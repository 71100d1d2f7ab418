/*
 * Answers questions about the recorded requests: the effects in the order they were played,
 * repeats included, and how often one occurs.
 */
#include "platform/audio/AudioSink.h"

#include <algorithm>

namespace platform {

std::vector<SoundEffect> RecordingAudio::effects() const {
    std::vector<SoundEffect> out;
    for (const Played& p : played_)
        out.push_back(p.effect);
    return out;
}

int RecordingAudio::count(SoundEffect effect) const {
    return int(std::count_if(played_.begin(), played_.end(), [&](const Played& p) { return p.effect == effect; }));
}

} // namespace platform
