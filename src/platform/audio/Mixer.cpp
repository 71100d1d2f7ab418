/*
 * Mixes clips through a fixed set of voices, where a voice is free exactly when its clip is null.
 * play() fills a slot and mix() advances it, releasing the clip at its end. Empty clips are
 * refused, so a busy voice's position stays below its clip's length and the subtraction in mix()
 * cannot wrap.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace platform {

void Mixer::play(std::shared_ptr<const SoundClip> clip, float gain) {
    if (!clip || clip->samples.empty() || gain <= 0) return;
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!v.clip) {
            slot = &v;
            break;
        }
    if (!slot) // every voice busy: the one furthest into its sound makes room
        slot = &*std::max_element(voices_.begin(), voices_.end(),
                                  [](const Voice& a, const Voice& b) { return a.position < b.position; });
    slot->clip = std::move(clip);
    slot->position = 0;
    // Fixed point with 65536 as full gain: 0.5 becomes 32768 and turns a sample of 1000 into 500.
    // The cap also keeps -32768 * 65536 just within 32 bits.
    slot->gain = std::int32_t(std::clamp(gain, 0.f, 1.f) * 65536.f);
}

void Mixer::mix(std::span<std::int16_t> out) {
    for (size_t done = 0; done < out.size();) {
        // Works in blocks of the accumulator's size: 2500 samples go as 1024, 1024 and 452.
        const size_t n = std::min(out.size() - done, accum_.size());
        std::fill_n(accum_.begin(), n, 0);
        for (Voice& v : voices_) {
            if (!v.clip) continue;
            const auto& s = v.clip->samples;
            const size_t take = std::min(n, s.size() - v.position);
            const std::int16_t* src = s.data() + v.position;
            for (size_t i = 0; i < take; ++i)
                accum_[i] += (std::int32_t(src[i]) * v.gain) >> 16;
            v.position += take;
            if (v.position >= s.size()) v.clip.reset();
        }
        // Clamping waits for the full sum, so loud voices of opposite sign can still cancel.
        for (size_t i = 0; i < n; ++i)
            out[done + i] = std::int16_t(std::clamp(accum_[i], -32768, 32767));
        done += n;
    }
}

int Mixer::activeVoices() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void Mixer::stopAll() {
    for (Voice& v : voices_)
        v.clip.reset();
}

} // namespace platform
