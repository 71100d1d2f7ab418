// The daily bonus the museum pays once a day: a score for each hung artwork, the coins
// of every bonus rule the three hung artworks complete, and 50 coins a day during the
// first week after the museum opened; never less than 50 in all. Also the reader of
// the "DailyBonus" rules text, the museum badge and the dialog's timing.
//
// "DailyBonus" is comma-separated, one rule a line, the first line a header:
//   field 2 Japanese title, 3 English title, 5 count N, 6 coins, 7 .. 6+N artwork numbers
// (fields 0, 1 and 4 are not read). A line with fewer than 7 fields, an empty count,
// an empty price or a price that is not a number is skipped; a count that is not a
// number keeps the rule with no numbers (it never applies); numbers the count
// announces past the end of the line are not read. Every line that is skipped or
// bent this way is reported with the resource, the line and what was expected.
#pragma once

#include "museum/BonusCombination.h"
#include "museum/BonusData.h"
#include "museum/MuseumItemData.h"
#include "platform/engine/Calendar.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DailyBonusRules {

constexpr int kFloor = 50;        // a bonus below this pays this
constexpr int kOpeningBonus = 50; // coins a day during the opening week
constexpr int kOpeningDays = 7;   // days 1 to 7 after the museum first opened
constexpr int kBadgeSolves = 10;  // solves before the badge calls a player who never opened the museum

using Walls = std::array<std::string, 3>; // the picture names on the three walls; "" = empty

// --- Rules text ---
struct RulesProblem {
    int line = 0;        // 1-based line of the text
    std::string message; // "DailyBonus:5: expected the price as a whole number, found \"lots\"; line skipped"
};
struct RulesParse {
    std::vector<BonusCombination> rules; // in file order
    std::vector<RulesProblem> problems;  // one per line that was skipped or not read whole
};
// Reads the rules text; `resource` names it in the messages. Blank lines and lines of empty fields are
// skipped quietly.
RulesParse parseDailyBonusRules(std::string_view text, std::string_view resource = "DailyBonus");

// --- Artworks ---
// The number written in a picture name: ".png" removed, read as a decimal ("012.png" is 12).
std::optional<int> artworkNumber(std::string_view imageName);
// What one hung artwork adds: its level number plus 20 below 50, plus 50 from 50 to 99, plus 60 from 100.
int calcReward(int stageNo);
// The offers hanging on the walls, in catalogue order, each once, at most three (pointers into `offers`).
std::vector<const MuseumItemData*> hungArtworks(std::span<const MuseumItemData> offers, const Walls& walls);
// True when every non-empty wall holds a picture whose number is among the rule's numbers.
bool ruleApplies(const BonusCombination& rule, const Walls& walls);
// The rules the hung artworks complete, in file order; none unless three artworks hang.
std::vector<BonusCombination> checkBonus(std::span<const MuseumItemData> offers, const Walls& walls,
                                         std::span<const BonusCombination> rules);

// --- Opening week ---
// The value to store as the museum's opening day when none is stored yet ("yyyy/MM/dd 00:00:00").
std::optional<std::string> groundOpenDayToSet(std::string_view groundOpenDay, platform::DateTime localNow);
// Whole days (truncated) from the stored opening day to now; nullopt when it is empty or unreadable.
std::optional<int> daysSinceOpening(std::string_view groundOpenDay, platform::DateTime localNow);
// The opening-week line for day 1 to 7: "Ground Open(3/7)", 50 coins.
BonusCombination openingRule(int day);

// --- Today's bonus ---
// The bonus of the hung artworks on day `days` after the opening (nullopt: no opening bonus).
BonusData computeBonus(std::span<const MuseumItemData> offers, const Walls& walls, std::optional<int> days,
                       std::span<const BonusCombination> rules);

// --- Badge and dialog ---
// The museum badge: today's dialog still waits, or a player who never opened the museum has solved 10 times.
bool showBadge(bool hasOpenedMuseum, std::string_view pastDailyRewardedDay, std::string_view today,
               std::size_t solvedLogSize);
// The dialog opens on the first museum visit of a local day ("yyyy/MM/dd").
bool dailyDialogDue(std::string_view pastDailyRewardedDay, std::string_view today);
// Seconds after the dialog starts at which bonus line k (0-based) appears: 2.1, 3.2, 4.3, ...
float dialogLineDelay(int k);
// Seconds after the dialog starts at which its buttons appear, with `lines` bonus lines: 2.3 + 1.1 per line.
float dialogButtonsDelay(int lines);

} // namespace DailyBonusRules
