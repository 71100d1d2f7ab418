// Our own synthesiser for the game's sound effects: each effect is a few shaped
// tones (sine, triangle, square, noise) with pitch glides and decaying envelopes,
// summed and scaled to its own peak level, so no effect clips and none is silent.
// Deterministic: the noise comes from a fixed seed, so every build writes the same
// bytes.
#pragma once

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundEffect.h"

#include <vector>

namespace platform {

inline constexpr int kSfxSampleRate = 22050;

SoundClip synthesiseEffect(SoundEffect effect);
std::vector<SoundClip> synthesiseAllEffects(); // in kAllSoundEffects order
// The peak each effect is scaled to (0..1 of full scale): quiet ticks, louder jingles.
float effectPeakLevel(SoundEffect effect);

} // namespace platform
