/*
 * Chooses the level to serve from the catalogue, the solved log and the menu statuses, keeping no
 * state of its own; a random draw only advances the generator passed in. Catalogue positions and
 * stage numbers are different things: draws yield positions, the log holds stage numbers, and
 * levelIndexByStage leads from the second to the first.
 */
#include "game/LevelOrderRules.h"

#include <algorithm>

namespace LevelOrderRules {

std::optional<std::size_t> randomLevelIndex(std::span<const TavoroLevel> levels,
                                            std::span<const int> solvedLog, platform::Random& random) {
    if (levels.empty()) return std::nullopt;
    // With exactly 41 levels position 41 does not exist, so the draw starts at 0 instead of using
    // an empty range.
    const std::size_t first = levels.size() > kFirstRandomPosition ? kFirstRandomPosition : 0;
    std::size_t index = 0;
    for (int draw = 1; draw <= kMaxRandomDraws; ++draw) {
        index = std::size_t(random.range(int(first), int(levels.size())));
        const bool recent =
            std::find(solvedLog.begin(), solvedLog.end(), levels[index].stageNo) != solvedLog.end();
        if (!recent) break;
    }
    return index;
}

std::optional<std::size_t> levelIndexByStage(std::span<const TavoroLevel> levels, int stageNo) {
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].stageNo == stageNo) return i;
    return std::nullopt;
}

std::optional<int> nextLevelMenuIndex(std::span<const int> solvedLog, int levelCount) {
    if (solvedLog.empty()) return std::nullopt;
    int n = solvedLog.back();
    // A log ending 5, 10002 gives 5, and one ending 3, 7 gives 7. A log with one entry gives 1
    // whatever that entry is.
    if (n >= kBonusStageStart && solvedLog.size() >= 2) n = solvedLog[solvedLog.size() - 2];
    if (solvedLog.size() == 1) n = 1;
    if (n < 0 || n > levelCount) return std::nullopt;
    return n;
}

NewestGame newestGame(std::span<const Tavoro::LevelStatus> entries, bool isRandomMode) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The last entry counts as the random one without its status being read. An empty list
        // skips the loop and gives None.
        if (i + 1 == entries.size() || isRandomMode) return {NewestGame::Kind::Random, int(i)};
        if (entries[i] == Tavoro::LevelStatus::Solving) return {NewestGame::Kind::Level, int(i)};
    }
    return {};
}

bool interstitialBeforeLevel(bool fromTitle, int stageNo) {
    return !fromTitle && stageNo >= 3;
}

TutorialReturn tutorialReturn(int solvedCount, bool boardShowsFirstLevel, bool fromClear,
                              bool hasLevelToReturnTo) {
    if (solvedCount < 2 || !boardShowsFirstLevel) return TutorialReturn::None;
    return fromClear || !hasLevelToReturnTo ? TutorialReturn::Setting1 : TutorialReturn::Setting2;
}

} // namespace LevelOrderRules
