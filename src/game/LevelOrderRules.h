// The order in which levels are served: the random draw (from catalogue position 41
// on, avoiding recently solved levels), the level random mode serves now, the level
// the next button opens, and the newest level to play.
#pragma once

#include "board/Tavoro.h"
#include "board/TavoroLevel.h"
#include "platform/engine/Random.h"

#include <cstddef>
#include <optional>
#include <span>

namespace LevelOrderRules {

constexpr std::size_t kFirstRandomPosition = 41; // the first 41 levels are never drawn
constexpr int kMaxRandomDraws = 20;
constexpr int kBonusStageStart = 10001; // stage numbers of bonus levels start here

// --- Random mode ---
// Draws a catalogue position from 41 to the end, again while the level is in the solved
// log, at most 20 draws: the 20th draw is taken even if recently solved, so the draw
// always ends. A catalogue of 41 levels or fewer draws from all of it. nullopt when empty.
std::optional<std::size_t> randomLevelIndex(std::span<const TavoroLevel> levels,
                                            std::span<const int> solvedLog, platform::Random& random);
// The position of the level with stage number `stageNo`, if the catalogue has one.
std::optional<std::size_t> levelIndexByStage(std::span<const TavoroLevel> levels, int stageNo);

// --- Next level ---
// The menu index the next button opens: the last solved stage number (the one before it
// when the last is a bonus level; 1 when the log holds a single solve), which as a
// 0-based index names the level after it. nullopt when the log is empty or the number is
// no menu index (0 to levelCount, the last being the random entry).
std::optional<int> nextLevelMenuIndex(std::span<const int> solvedLog, int levelCount);

// The newest level: the random entry once random mode is on or every level is solved,
// else the first entry that is Solving.
struct NewestGame {
    enum class Kind { None, Random, Level } kind = Kind::None;
    int index = -1; // Level: the menu index
};
// `entries` are the menu statuses by index, the random entry last.
NewestGame newestGame(std::span<const Tavoro::LevelStatus> entries, bool isRandomMode);

// --- Around a level ---
// An interstitial may play before a level opened from the board (not from the menu, the
// museum or how-to-play), from level 3 on.
bool interstitialBeforeLevel(bool fromTitle, int stageNo);

// Where the next button leads after the guided first puzzle was replayed from how-to-play
// (two solves or more and the board shows level 1): back to the first settings page when
// it was opened from a solved board or with no level to return to, else to the second
// page, reopening that level. None: serve the next level as usual.
enum class TutorialReturn { None, Setting1, Setting2 };
TutorialReturn tutorialReturn(int solvedCount, bool boardShowsFirstLevel, bool fromClear,
                              bool hasLevelToReturnTo);

} // namespace LevelOrderRules
