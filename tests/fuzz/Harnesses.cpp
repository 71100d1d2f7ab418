/*
 * Runs arbitrary bytes through the game's readers and throws Broken as soon as a result breaks a
 * rule that the code using it relies on. Each target takes the bytes, lets the reader refuse them
 * in its own way, and checks what was accepted; several also check what a refusal leaves behind,
 * such as an error text. The targets share no state and can run in any order. A table at the end
 * pairs each one with a name, so that a caller can reach them without knowing them singly.
 */
#include "Harnesses.h"

#include "board/BoardLayout.h"
#include "board/LevelCatalogue.h"
#include "levelgen/ArtFile.h"
#include "museum/DailyBonusRules.h"
#include "platform/render/PointerScript.h"
#include "platform/resources/Png.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/ServiceSettings.h"
#include "save/SaveJsonReader.h"
#include "save/TavoroSaveData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace fuzz {

namespace {

// The message is put together before the call even when the condition holds, so its parts must be
// valid to read in both cases.
void expect(bool holds, const std::string& what) {
    if (!holds) throw Broken(what);
}

} // namespace

// Any JSON object is accepted here, however damaged, and repairs in the first read are not held
// against it. What must hold is the outcome: the loaded values are in range, and once written out,
// the record reads back with no repairs and gives the same text again.
void saveFile(std::string_view bytes) {
    // As the save manager reads it: no NUL, one JSON object, then entry by entry.
    if (bytes.find('\0') != std::string_view::npos) return;
    // The false turns off exceptions: bad JSON comes back as a discarded value, which the next
    // line passes over as an ordinary refusal. The ordered type keeps keys in the order they were
    // written, which the comparison of texts at the end needs.
    auto json = nlohmann::ordered_json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return;
    SaveJsonReader reader;
    TavoroSaveData record;
    fromJson(json, record, reader);

    // What the game counts on in any record it loads.
    expect(record.coin >= 0 && record.solved_count >= 0 && record.open_count >= 0, "a negative counter loaded");
    expect(record.option.night_mode >= 0 && record.option.night_mode <= 1, "night mode outside 0 to 1");
    expect(record.museum_put.size() == 3, "not three walls");
    for (const auto& [level, progress] : record.progress_data) {
        expect(progress.n_heart >= 0 && progress.n_heart <= 3, "lives outside 0 to 3");
        expect(!progress._field, "flat marks left after the rebuild");
    }
    // The salvaged record writes out and reads back clean and equal.
    TavoroSaveData copy = record;
    // The replace handler matters because dump throws by default on a string that is not valid
    // UTF-8, and arbitrary input can bring such strings in.
    const std::string text = toJson(copy).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    auto again = nlohmann::ordered_json::parse(text, nullptr, false);
    expect(!again.is_discarded(), "the written record is no JSON");
    SaveJsonReader second;
    TavoroSaveData reread;
    fromJson(again, reread, second);
    expect(second.ok() && second.repairs().empty(), "the written record needs repairs: " + second.error());
    // Strings that are not UTF-8 are written with replacement characters, so only
    // records whose text survived are compared whole.
    const std::string redump = toJson(reread).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    // Two dumps are compared, not two records. Any replacement characters are already in the first
    // text, so they come back unchanged in the second.
    expect(redump == text, "the record changed on its second round trip");
}

// The bytes are read twice. Without limits the rule is all or nothing: a failed read must hand
// back no levels. With the game's limits an accepted catalogue must also have at least one level,
// and each level has to fit the board.
void levelCatalogue(std::string_view bytes) {
    const CatalogueParse any = parseLevelCatalogue(bytes, "levels");
    expect(any.ok() || any.levels.empty(), "a failed read kept levels");
    const CatalogueParse game = parseLevelCatalogue(bytes, "levels", &gameCatalogueLimits());
    expect(!game.ok() || !game.levels.empty(), "an accepted catalogue without levels");
    for (size_t i = 0; i < game.levels.size(); ++i) {
        const TavoroLevel& level = game.levels[i];
        expect(std::find(std::begin(kDrawableSides), std::end(kDrawableSides), level.Width()) != std::end(kDrawableSides),
               "a side the board cannot draw");
        expect(level.Width() == level.Height(), "a level that is not square");
        expect(level.stageNo >= 1 && level.stageNo <= kMaxLevelNumber, "a level number out of range");
        for (int v : level.field.values()) expect(v == 0 || v == 1, "an answer value other than 0 and 1");
        // Comparing each level with those before it covers every pair once; three levels take 0 +
        // 1 + 2 = 3 comparisons.
        for (size_t k = 0; k < i; ++k) expect(game.levels[k].stageNo != level.stageNo, "a level number twice");
    }
}

// The result of the parse is not checked for success: parsed.rules goes into the calculation
// either way, so the rules left by a refused text have to give a sound bonus too.
void dailyBonusRules(std::string_view bytes) {
    using namespace DailyBonusRules;
    const RulesParse parsed = parseDailyBonusRules(bytes, "DailyBonus");
    // The rules meet three hung artworks of any numbers, on an opening day and after.
    std::vector<MuseumItemData> offers(3);
    Walls walls;
    // The last number is only 647 below the largest 32-bit int, 2147483647, so a sum that adds
    // much to it without care would wrap and fall below the floor.
    const int stages[] = {1, 60, 2147483000};
    for (int i = 0; i < 3; ++i) {
        // Each wall gets the same file name as its offer, so the three offers count as hung.
        walls[size_t(i)] = std::to_string(i + 1) + ".png";
        offers[size_t(i)].level = TavoroLevel(stages[i], walls[size_t(i)], "", "", Grid<int>(5, 5, 0), walls[size_t(i)]);
    }
    for (std::optional<int> day : {std::optional<int>(1), std::optional<int>(30), std::optional<int>()}) {
        const BonusData bonus = computeBonus(offers, walls, day, parsed.rules);
        expect(bonus.sumScore >= kFloor, "a bonus below the floor (a sum that wrapped)");
        expect(bonus.visitorScore >= 0, "a negative visitor score");
    }
}

void artFile(std::string_view bytes) {
    // The file and the error are new in each turn, so the second read cannot pass on what the
    // first left. A refusal uses continue, not return, because a file refused for missing titles
    // may still be accepted without them.
    for (bool needTitles : {true, false}) {
        levelgen::ArtFile art;
        std::string error;
        if (!levelgen::parseArt(std::string(bytes), "fuzz.txt", needTitles, art, error)) {
            expect(!error.empty(), "a refused art file without a reason");
            continue;
        }
        // Together with the row lengths below, this makes the picture square.
        expect(art.side == int(art.rows.size()), "the side is not the row count");
        for (const std::string& row : art.rows) {
            expect(int(row.size()) == art.side, "a row of another length");
            for (char key : row) expect(art.entry(key) != nullptr, "a picture key outside the palette");
        }
    }
}

void pointerScript(std::string_view bytes) {
    const platform::PointerScript script = platform::parsePointerScript(bytes, "fuzz.txt");
    if (!script.error.empty()) return;
    // Starting from 0 also rules out a negative time for the first event. Equal times are allowed,
    // so several events may share one moment.
    double last = 0;
    for (const platform::ScriptEvent& e : script.events) {
        expect(std::isfinite(e.time) && e.time >= last, "an event time that goes back or is not a number");
        expect(std::isfinite(e.a.x) && std::isfinite(e.a.y) && std::isfinite(e.b.x) && std::isfinite(e.b.y),
               "a point that is not a number");
        last = e.time;
    }
}

void settingsText(std::string_view bytes) {
    platform::ServiceSettings settings;
    auto error = platform::applyServiceSettingsText(settings, bytes, "settings.txt");
    // rfind with position 0 looks only at the start of the text, so this is a prefix test.
    if (error) expect(error->rfind("settings.txt:", 0) == 0, "an error that does not name its line");
    // These two checks run even after an error, because the settings are filled in place and a
    // refused text must not leave unusable numbers in them.
    expect(std::isfinite(settings.ads.videoSeconds) && settings.ads.videoSeconds >= 0, "a video length out of range");
    expect(std::isfinite(settings.ads.revenue), "a revenue that is not a number");
}

void remoteConfigValues(std::string_view bytes) {
    std::string error;
    auto values = platform::LocalRemoteConfig::parseValues(bytes, "remote_config.json", &error);
    if (!values) expect(!error.empty(), "a refused file without a reason");
}

void pngPicture(std::string_view bytes) {
    // The span only views the caller's bytes as unsigned values and copies nothing.
    auto picture = platform::decodePng(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!picture) return;
    // The sides are tested as positive first, so the casts to unsigned never see a negative
    // number.
    expect(picture->width > 0 && picture->height > 0 && unsigned(picture->width) <= platform::kMaxPngSide &&
               unsigned(picture->height) <= platform::kMaxPngSide,
           "a picture past the size limit");
    // Four bytes per pixel: a 2 x 3 picture needs 24. The product is taken in size_t because two
    // large sides could overflow an int.
    expect(picture->rgba.size() == size_t(picture->width) * size_t(picture->height) * 4, "pixels of another count");
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new target has to be entered here to be reachable through it.
const std::vector<Entry>& harnesses() {
    static const std::vector<Entry> all = {
        {"save", saveFile},
        {"catalogue", levelCatalogue},
        {"daily_bonus", dailyBonusRules},
        {"art", artFile},
        {"script", pointerScript},
        {"settings", settingsText},
        {"remote_config", remoteConfigValues},
        {"png", pngPicture},
    };
    return all;
}

} // namespace fuzz
