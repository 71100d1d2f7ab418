/*
 * Applies a solved level to the save data and names the events that go with it. recordSolve
 * updates the solved flag, count, log, saved marks and picture ownership together, while the event
 * functions only compute from their arguments.
 */
#include "game/SolveRules.h"

#include "museum/WallRules.h"
#include "platform/engine/Saturating.h"

#include <algorithm>
#include <cstdio>

namespace SolveRules {

void recordSolve(TavoroSaveData& data, int stageNo, const std::string& imageName) {
    data.solved_level[stageNo] = true;
    data.solved_count = platform::saturatingAdd(data.solved_count, 1);
    data.progress_data.erase(stageNo);
    data.solved_log.push_back(stageNo);
    // New solves are appended, so the oldest are at the front and are the ones cut when the log
    // passes its limit.
    if (data.solved_log.size() > kSolvedLogLimit)
        data.solved_log.erase(data.solved_log.begin(),
                              data.solved_log.begin() +
                                  std::ptrdiff_t(data.solved_log.size() - kSolvedLogLimit));
    // Starter pictures are owned at once and handed to the wall rules for hanging.
    if (stageNo <= kLastStarterStage) {
        data.purchased_level[imageName] = true;
        WallRules::hangOnFirstEmptyWall(data.museum_put, imageName);
    } else {
        // Solved, to be bought in the museum; an artwork already owned stays owned.
        auto it = data.purchased_level.find(imageName);
        if (it == data.purchased_level.end() || !it->second) data.purchased_level[imageName] = false;
    }
}

void clearToTheStage(TavoroSaveData& data, std::span<const TavoroLevel> levels, int n) {
    // n is tested before the cast, because a negative number would turn into a huge unsigned one.
    // Just the solved flags are set; the count and the log stay as they are.
    const std::size_t count = n <= 0 ? 0 : std::min(std::size_t(n), levels.size());
    for (std::size_t i = 0; i < count; ++i)
        data.solved_level[levels[i].stageNo] = true;
}

std::string padded(int number, int width) {
    char buffer[32];
    // Pads with zeros but does not shorten: 7 at width 4 gives 0007, and 12345 stays 12345.
    std::snprintf(buffer, sizeof buffer, "%0*d", width, number);
    return buffer;
}

SolveEvents solveEvents(int stageNo, bool isTutorial, bool isRandomMode) {
    SolveEvents e;
    if (isTutorial) {
        e.achieved = "level_achieved_how_to_play";
        return e;
    }
    // Random mode wins over the stage number. Outside it, a stage above 100 sets no achieved name
    // but still gets the level end and its parameter.
    if (isRandomMode)
        e.achieved = "level_achieved_RANDOM";
    else if (stageNo <= 100)
        e.achieved = "level_achieved_" + padded(stageNo, 4);
    e.levelEnd = true;
    e.levelParam = padded(stageNo, 4);
    return e;
}

bool isMilestone(int solvedCount) {
    if (solvedCount == 1 || solvedCount == 5) return true;
    // 10, 20 and so on to 100 count, then 200, 300, 400 and 500; 15, 150 and 600 do not.
    if (solvedCount >= 10 && solvedCount <= 100) return solvedCount % 10 == 0;
    if (solvedCount >= 200 && solvedCount <= 500) return solvedCount % 100 == 0;
    return false;
}

std::optional<std::string> milestoneEvent(int solvedCount, int stageNo) {
    if (!isMilestone(solvedCount)) return std::nullopt;
    // The count decides whether there is an event, the stage names it: a tenth solve on stage 7
    // gives solved_007.
    return "solved_" + padded(stageNo, 3);
}

} // namespace SolveRules
