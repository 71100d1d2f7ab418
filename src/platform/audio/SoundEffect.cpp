/*
 * Maps effects to their names and back. The lookup by name compares against the switch, so each
 * name is spelled once in this code.
 */
#include "platform/audio/SoundEffect.h"

namespace platform {

std::string_view soundEffectName(SoundEffect effect) {
    switch (effect) {
    case SoundEffect::Fill: return "fill";
    case SoundEffect::Cross: return "cross";
    case SoundEffect::Wrong: return "wrong";
    case SoundEffect::LineDone: return "line_done";
    case SoundEffect::Solved: return "solved";
    case SoundEffect::PictureWave: return "picture_wave";
    case SoundEffect::CoinLand: return "coin_land";
    case SoundEffect::CoinTick: return "coin_tick";
    case SoundEffect::Button: return "button";
    case SoundEffect::PopupOpen: return "popup_open";
    case SoundEffect::Purchase: return "purchase";
    case SoundEffect::DailyBonus: return "daily_bonus";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// The match is exact, case included, and an effect left out of kAllSoundEffects would not be
// found.
std::optional<SoundEffect> soundEffectNamed(std::string_view name) {
    for (SoundEffect e : kAllSoundEffects)
        if (soundEffectName(e) == name) return e;
    return std::nullopt;
}

} // namespace platform
