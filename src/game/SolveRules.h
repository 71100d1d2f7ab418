// What a solve leaves in the player's record: the level marked solved, its partial
// solution dropped, the solve logged (the last 100 kept), the starter artworks owned
// and hung, later ones noted as to be bought; and the events and milestones it sends.
#pragma once

#include "board/TavoroLevel.h"
#include "save/TavoroSaveData.h"

#include <optional>
#include <span>
#include <string>

namespace SolveRules {

constexpr std::size_t kSolvedLogLimit = 100;
constexpr int kLastStarterStage = 3; // levels 1 to 3 give their artwork at once

// Records one solve of stage `stageNo` whose picture is `imageName` (repeats count too).
// The random draw and the save are the caller's.
void recordSolve(TavoroSaveData& data, int stageNo, const std::string& imageName);

// The developer clears: the first n catalogue levels (all of them when n is larger)
// marked solved; nothing else changes.
void clearToTheStage(TavoroSaveData& data, std::span<const TavoroLevel> levels, int n);

// The number padded with zeros to at least `width` digits ("0007").
std::string padded(int number, int width);

// The events a solve sends: "level_achieved_how_to_play" on the guided first puzzle and
// nothing else; otherwise "level_achieved_RANDOM" in random mode, or
// "level_achieved_0007" for stages up to 100, and always "level_end" with the stage.
struct SolveEvents {
    std::optional<std::string> achieved;
    bool levelEnd = false;
    std::string levelParam; // "level" of "level_end": the stage padded to four digits
};
SolveEvents solveEvents(int stageNo, bool isTutorial, bool isRandomMode);

// The solve counts at which the attribution service hears of a solve: 1, 5, 10 to 100 by
// tens, 200 to 500 by hundreds.
bool isMilestone(int solvedCount);
// "solved_012" when the solve that brought the count to `solvedCount` is a milestone.
std::optional<std::string> milestoneEvent(int solvedCount, int stageNo);

} // namespace SolveRules
