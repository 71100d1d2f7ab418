// The level menu: which entries a build visits (all of them the first time, then only
// the neighbourhood of the level last played), the status each visited entry shows,
// which entry bounces, and where the menu scrolls (three entries a row).
#pragma once

#include "board/Tavoro.h"
#include "platform/engine/Calendar.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MenuRules {

constexpr int kEntriesPerRow = 3;

// Menu indices a build visits, both ends included. The menu has levelCount + 1 entries,
// the last being the random entry.
struct MenuRange {
    int first = 0, last = 0;
    bool operator==(const MenuRange&) const = default;
};
MenuRange visitRange(bool firstBuild, int openingPos, int levelCount);

struct EntryState {
    int index = 0;
    Tavoro::LevelStatus status = Tavoro::LevelStatus::NotOpen;
    bool bounce = false; // the one level to play next (or the random entry once all are solved)
    bool operator==(const EntryState&) const = default;
};
struct MenuRefresh {
    std::vector<EntryState> entries; // the visited entries, in index order
    int openingPos = 0;              // the last solved entry of the leading solved run, 0 if none
};
// Statuses for the visited range. `statusOf(i)` is the saved status of the level entry i
// shows (for the random entry, the current random level). The first entry that is not
// solved is playable and bounces; the random entry shows NotOpen unless it is that entry.
MenuRefresh refreshMenu(MenuRange range, int levelCount,
                        const std::function<Tavoro::LevelStatus(int)>& statusOf);

// The menu's vertical scroll position (1 = top) that shows the row of entry `openingPos`
// in a menu of `levelCount` levels; the top for the first nine, the bottom near the end.
// Clamped to 0..1; the top when the menu has less than a row.
float scrollPosition(int openingPos, int levelCount);

// The time the whole catalogue was first seen solved ("yyyy/MM/dd HH:mm:ss", UTC): set
// when the last level is solved and none is stored, cleared ("") when it is not solved
// but one is stored. nullopt: leave the stored value as it is.
std::optional<std::string> completionTimeChange(bool lastLevelSolved, std::string_view stored,
                                                platform::DateTime utcNow);

} // namespace MenuRules
