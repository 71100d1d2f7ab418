/*
 * Turns the rules text into bonus rules and works out a day's bonus from the values passed in; it
 * keeps no state, so the save and the clock stay with the caller. Text is cut into lines, then
 * fields, then rules, and a bad line becomes a message while reading goes on. For the bonus, the
 * walls are matched to the offers first, and the rules count once three offers are found.
 */
#include "museum/DailyBonusRules.h"

#include "board/LevelCatalogue.h"
#include "platform/engine/Saturating.h"

#include <algorithm>

namespace DailyBonusRules {

namespace {

// Lines end with LF, CR LF or CR; a break at the very end closes the last line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF is one break: stepping over the LF keeps it from adding an empty line, which would
        // shift the line numbers in the reports.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// There is no quoting, so a comma cannot be part of a title. An empty line gives one empty field,
// and "a," gives two.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

bool isBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

constexpr std::string_view kDateTimePattern = "yyyy/MM/dd HH:mm:ss";

} // namespace

// --- Rules text ---

RulesParse parseDailyBonusRules(std::string_view text, std::string_view resource) {
    RulesParse out;
    const auto lines = splitLines(text);
    auto report = [&](std::size_t index, const std::string& what) {
        const int line = int(index) + 1;
        out.problems.push_back({line, std::string(resource) + ":" + std::to_string(line) + ": " + what});
    };
    // The first line is the header.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = splitFields(lines[i]);
        // Blank lines, and the empty rows a spreadsheet leaves (",,,,,,"), are no rules.
        if (std::all_of(f.begin(), f.end(), isBlank)) continue;
        if (f.size() < 7) {
            report(i, "expected at least 7 fields (titles, count, price), found " + std::to_string(f.size()) +
                          "; line skipped");
            continue;
        }
        if (f[5].empty()) {
            report(i, "expected the count of artwork numbers, found an empty field; line skipped");
            continue;
        }
        if (f[6].empty()) {
            report(i, "expected the price, found an empty field; line skipped");
            continue;
        }
        const auto price = parseCatalogueInt(f[6]);
        if (!price) {
            report(i, "expected the price as a whole number, found " + quoted(f[6]) + "; line skipped");
            continue;
        }
        BonusCombination rule;
        rule.nameJp = std::string(f[2]);
        rule.nameEn = std::string(f[3]);
        rule.price = *price;
        const auto count = parseCatalogueInt(f[5]);
        // The rule stays in the list, but with no numbers ruleApplies() refuses it as soon as one
        // wall has a picture.
        if (!count || *count < 0) {
            report(i, "expected the count of artwork numbers as a whole number, found " + quoted(f[5]) +
                          "; the rule has no numbers and never applies");
        } else {
            const std::size_t announced = std::size_t(*count);
            const std::size_t present = f.size() - 7;
            // Stops at the smaller of the two counts: with 3 announced and 9 fields, `present` is
            // 2, so f[7] and f[8] are read and the shortfall is reported below.
            for (std::size_t k = 0; k < announced && k < present; ++k) {
                const auto n = parseCatalogueInt(f[7 + k]);
                if (n)
                    rule.nums.push_back(*n);
                else
                    report(i, "expected artwork number " + std::to_string(k + 1) +
                                  " as a whole number, found " + quoted(f[7 + k]) + "; number not read");
            }
            if (announced > present) {
                report(i, "expected " + std::to_string(announced) + " artwork numbers, found " +
                              std::to_string(present) + "; the missing ones are not read");
            } else {
                // Here announced <= present, so the start of the search cannot pass f.end(). Blank
                // fields after the numbers are ignored as padding.
                const bool extraText = std::any_of(f.begin() + 7 + std::ptrdiff_t(announced), f.end(),
                                                   [](std::string_view s) { return !isBlank(s); });
                if (extraText)
                    report(i, "expected " + std::to_string(announced) +
                                  " artwork numbers, found more; the extra fields are not read");
            }
        }
        out.rules.push_back(std::move(rule));
    }
    return out;
}

// --- Artworks ---

std::optional<int> artworkNumber(std::string_view imageName) {
    std::string name(imageName);
    for (auto at = name.find(".png"); at != std::string::npos; at = name.find(".png", at))
        name.erase(at, 4);
    return parseCatalogueInt(name);
}

// The reward jumps at the limits: 49 gives 69, 50 gives 100, 99 gives 149 and 100 gives 160. The
// middle sum stays below 150, so it needs no saturation.
int calcReward(int stageNo) {
    if (stageNo < 50) return platform::saturatingAdd(stageNo, 20);
    if (stageNo < 100) return stageNo + 50;
    return platform::saturatingAdd(stageNo, 60);
}

// Walks the offers, not the walls, so one offer whose picture hangs on two walls counts once, and
// the set is then short of three.
std::vector<const MuseumItemData*> hungArtworks(std::span<const MuseumItemData> offers, const Walls& walls) {
    std::vector<const MuseumItemData*> hung;
    for (const auto& offer : offers) {
        if (hung.size() == 3) break;
        if (std::find(walls.begin(), walls.end(), offer.level.imageName) != walls.end())
            hung.push_back(&offer);
    }
    return hung;
}

// Three empty walls pass for any rule, so callers first make sure that three artworks hang. The
// order of the walls is free and a rule may list more than three numbers: 3, 8, 12, 20 fits walls
// 12, 3, 8.
bool ruleApplies(const BonusCombination& rule, const Walls& walls) {
    for (const auto& name : walls) {
        if (name.empty()) continue;
        const auto n = artworkNumber(name);
        if (!n || std::find(rule.nums.begin(), rule.nums.end(), *n) == rule.nums.end()) return false;
    }
    return true;
}

std::vector<BonusCombination> checkBonus(std::span<const MuseumItemData> offers, const Walls& walls,
                                         std::span<const BonusCombination> rules) {
    std::vector<BonusCombination> applying;
    if (hungArtworks(offers, walls).size() < 3) return applying;
    for (const auto& rule : rules)
        if (ruleApplies(rule, walls)) applying.push_back(rule);
    return applying;
}

// --- Opening week ---

std::optional<std::string> groundOpenDayToSet(std::string_view groundOpenDay, platform::DateTime localNow) {
    if (!groundOpenDay.empty()) return std::nullopt;
    // The time is dropped, so the day count turns at local midnight and not at the hour of the
    // first visit.
    return localNow.date().format(kDateTimePattern);
}

std::optional<int> daysSinceOpening(std::string_view groundOpenDay, platform::DateTime localNow) {
    if (groundOpenDay.empty()) return std::nullopt;
    const auto opened = platform::DateTime::parse(groundOpenDay, kDateTimePattern);
    if (!opened) return std::nullopt;
    // Truncated towards zero, so a clock set back a few hours still reads day 0.
    return int((localNow.toUnix() - opened->toUnix()) / 86400);
}

// English comes first here, the reverse of the rules text. The numbers stay empty because this
// line is chosen by day, not by ruleApplies(). The 7 is written out and does not follow
// kOpeningDays.
BonusCombination openingRule(int day) {
    const std::string count = "(" + std::to_string(day) + "/7)";
    return {"Ground Open" + count, "オープン記念" + count, kOpeningBonus, {}};
}

// --- Today's bonus ---

BonusData computeBonus(std::span<const MuseumItemData> offers, const Walls& walls, std::optional<int> days,
                       std::span<const BonusCombination> rules) {
    // Levels 10, 60 and 120 give 30 + 110 + 180 = 320; on day 3 the opening adds 50, and a rule of
    // 100 makes 470. sumScore is then 470 and visitorScore 320.
    BonusData bonus;
    const auto hung = hungArtworks(offers, walls);
    int artworkSum = 0;
    for (const auto* offer : hung)
        artworkSum = platform::saturatingAdd(artworkSum, calcReward(offer->level.stageNo));
    int total = artworkSum;
    // Day 0, the opening day itself, pays no opening bonus.
    if (days && *days >= 1 && *days <= kOpeningDays) {
        bonus.combinations.push_back(openingRule(*days));
        total = platform::saturatingAdd(total, kOpeningBonus);
    }
    if (hung.size() == 3) {
        for (const auto& rule : rules) {
            if (!ruleApplies(rule, walls)) continue;
            bonus.combinations.push_back(rule);
            total = platform::saturatingAdd(total, rule.price);
        }
    }
    // visitorScore is raised too, so a dialog with no bonus lines still counts up to the 50 that
    // is paid.
    if (total < kFloor) {
        bonus.sumScore = kFloor;
        bonus.visitorScore = kFloor;
    } else {
        bonus.sumScore = total;
        bonus.visitorScore = artworkSum;
    }
    return bonus;
}

// --- Badge and dialog ---

bool showBadge(bool hasOpenedMuseum, std::string_view pastDailyRewardedDay, std::string_view today,
               std::size_t solvedLogSize) {
    // Any difference counts, so a clock set back a day also brings the badge. Once the museum has
    // been opened, the number of solves no longer matters.
    if (hasOpenedMuseum) return pastDailyRewardedDay != today;
    return solvedLogSize >= std::size_t(kBadgeSolves);
}

bool dailyDialogDue(std::string_view pastDailyRewardedDay, std::string_view today) {
    return pastDailyRewardedDay != today;
}

float dialogLineDelay(int k) {
    float delay = 2.1f;
    for (int i = 0; i < k; ++i)
        delay += 1.1f;
    return delay;
}

// With 2 lines the last one comes at 3.2 and the buttons at 4.5, which leaves its one-second count
// time to end.
float dialogButtonsDelay(int lines) {
    return dialogLineDelay(lines) + 0.2f;
}

} // namespace DailyBonusRules
