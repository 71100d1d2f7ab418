// The game's one calm palette: every screen takes its colours from here.
#pragma once

#include "platform/engine/Math.h"

namespace scene {

inline constexpr platform::Color kPaper = platform::Color::hex(0xF5F0E6);   // the page behind everything
inline constexpr platform::Color kCard = platform::Color::hex(0xFFFDF8);    // panels and cells
inline constexpr platform::Color kInk = platform::Color::hex(0x2F3B52);     // text and filled marks
inline constexpr platform::Color kInkSoft = platform::Color::hex(0x8A97A8); // quiet text and controls
inline constexpr platform::Color kLine = platform::Color::hex(0xC9D1DA);    // grid lines
inline constexpr platform::Color kOff = platform::Color::hex(0xB8C0CA);     // a switch that is off
inline constexpr platform::Color kTeal = platform::Color::hex(0x3E9E98);    // the current tool, "go"
inline constexpr platform::Color kCoral = platform::Color::hex(0xE0675A);   // mistakes, videos
inline constexpr platform::Color kGold = platform::Color::hex(0xF0B540);    // coins
inline constexpr platform::Color kSky = platform::Color::hex(0xDDEBF0);     // highlights
inline constexpr platform::Color kFocus = platform::Color::hex(0x0072F2);   // keyboard focus and cursor: blue reads for every eye
inline constexpr platform::Color kGuide = platform::Color::hex(0x0072F2).withAlpha(0.12f); // the painted line's row and column

} // namespace scene
