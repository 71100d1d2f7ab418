// The game's sound effects, each a file "sounds/<name>.wav" in the assets folder
// (written at build time by tools/sfxgen from SfxSynth).
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace platform {

enum class SoundEffect {
    Fill,        // a right mark with the pen
    Cross,       // a right mark with the cross
    Wrong,       // a wrong mark, corrected at once
    LineDone,    // a row or column completed
    Solved,      // the level solved: a short jingle
    PictureWave, // the clear picture's wave over the board
    CoinLand,    // a flying coin reaches the balance
    CoinTick,    // the balance label counts a step (rate-limited)
    Button,      // a button pressed
    PopupOpen,   // a pop-up opens
    Purchase,    // something bought with coins
    DailyBonus,  // the daily bonus paid
};

inline constexpr std::array<SoundEffect, 12> kAllSoundEffects{
    SoundEffect::Fill,     SoundEffect::Cross,    SoundEffect::Wrong,     SoundEffect::LineDone,
    SoundEffect::Solved,   SoundEffect::PictureWave, SoundEffect::CoinLand, SoundEffect::CoinTick,
    SoundEffect::Button,   SoundEffect::PopupOpen, SoundEffect::Purchase, SoundEffect::DailyBonus,
};

// "fill", "cross", "wrong", "line_done", "solved", "picture_wave", "coin_land",
// "coin_tick", "button", "popup_open", "purchase", "daily_bonus".
std::string_view soundEffectName(SoundEffect effect);
std::optional<SoundEffect> soundEffectNamed(std::string_view name);

} // namespace platform
