// The save record on disk: defaults of a first start, what the file looks like,
// writing and reading back, older files with missing keys, and the queries.
#include "SaveTestSupport.h"

#include "save/SaveJsonReader.h"

#include <nlohmann/json.hpp>

using namespace savetest;
using Json = nlohmann::ordered_json;

namespace {

using RecordFile = SaveWorld;

// Iterating an ordered_json gives the keys as they stand in the file. The default nlohmann::json
// sorts its keys, so with it the order checks below would say nothing about how the record was
// written. Takes an object: key() throws on the iterator of an array.
std::vector<std::string> keysOf(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// Init returns true here because there was no record to read; in the tests below that first put a
// file in place it returns false. The file must be absent after Init and present after Save, so it
// is Save that creates it.
TEST_F(RecordFile, FirstStartMakesDefaultsAndWritesNothingUntilSave) {
    EXPECT_TRUE(TavoroSaveManager::Init());
    EXPECT_TRUE(logHas("No SaveData. create: " + savePath().string()));
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice());

    // A reference to the live record, not a copy, so these are the very values the Save below
    // writes.
    const TavoroSaveData& d = TavoroSaveManager::SaveData();
    EXPECT_EQ(d.coin, 200);
    EXPECT_TRUE(d.is_first_time);
    EXPECT_EQ(d.open_count, 0);
    EXPECT_EQ(d.museum_put, (std::array<std::string, 3>{"", "", ""}));
    EXPECT_TRUE(d.option.enable_audio);
    EXPECT_TRUE(d.option.enable_vibration);
    EXPECT_TRUE(d.option.enable_auto_fix);
    EXPECT_FALSE(d.option.enable_dev_mode);
    EXPECT_EQ(d.option.level_group, 0);
    EXPECT_EQ(d.option.night_mode, 0.0f);
    EXPECT_EQ(d.option.text_size, kTextSizeNormal);
    EXPECT_FALSE(d.option.enable_safe_palette);
    EXPECT_TRUE(d.solved_level.empty() && d.progress_data.empty() && d.purchased_level.empty());
    EXPECT_TRUE(d.solved_log.empty());

    EXPECT_TRUE(TavoroSaveManager::Save());
    EXPECT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(TavoroSaveManager::GetSaveDataFilePath(), h.dataDir().string() + "/savedata.json");
}

// Pins the file format. The key lists are compared whole, so a key that is added, dropped, moved
// or respelled fails here. The maps themselves must not show up as keys, only their
// "_serialization" wrappers.
TEST_F(RecordFile, KeysAreWrittenInFieldOrderIndentedWithoutTheMaps) {
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = busyRecord();
    // Must be an ASSERT: readBytes gives an empty optional when there is no file, and the next
    // line dereferences it.
    ASSERT_TRUE(TavoroSaveManager::Save());
    const std::string text = *readBytes(savePath());
    // Searched in the raw text because parsing throws the whitespace away. Two spaces before
    // "option" and four before "enable_audio" fix the indent at two per level, and also that each
    // is written first in its object.
    EXPECT_NE(text.find("\n  \"option\": {\n    \"enable_audio\": false"), std::string::npos) << text;

    Json j = Json::parse(text);
    // The spelling counts as much as the order. Unknown keys are ignored and missing ones get
    // defaults, so a renamed key would silently lose its value from files already on disk.
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{
                             "option", "is_first_time", "first_time_utc", "solved_all_time_utc",
                             "past_daily_rewarded_day", "ground_open_day", "shown_buyable_badge_time",
                             "has_opened_museum", "open_count", "solved_level_serialization",
                             "progress_data_serialization", "purchased_level_serialization", "solved_log",
                             "solved_count", "solved_bonus_count", "museum_put", "current_random_level", "coin",
                             "count_reward_watch", "count_reward_tap", "count_inter_watch", "ad_score",
                             "remoteconfig_intitialized"}));
    EXPECT_EQ(keysOf(j["option"]), (std::vector<std::string>{"enable_audio", "enable_vibration", "enable_auto_fix",
                                                              "enable_dev_mode", "level_group", "night_mode",
                                                              "text_size", "enable_safe_palette"}));
    // night_mode is a float, but the JSON library keeps numbers as double. A plain widening of
    // 0.3f would be written as 0.30000001192092896; the file has to hold the short form, 0.3.
    EXPECT_EQ(j["option"]["night_mode"].dump(), "0.3");
    EXPECT_EQ(j["option"]["text_size"], 1);
    EXPECT_EQ(j["option"]["enable_safe_palette"], true);
    // A map travels as two parallel arrays, because a JSON object could not have the int keys of
    // the level maps.
    EXPECT_EQ(keysOf(j["solved_level_serialization"]), (std::vector<std::string>{"keys", "values"}));

    // The 10 x 10 board of level 4 travels flattened: 100 marks, row by row.
    const Json& progress = j["progress_data_serialization"];
    EXPECT_EQ(progress["keys"], Json::parse("[4, 12]"));
    // Entry 0 of "values" belongs to entry 0 of "keys", which is level 4.
    const Json& p4 = progress["values"][0];
    EXPECT_EQ(keysOf(p4), (std::vector<std::string>{"level_no", "n_heart", "_width", "_height", "_field"}));
    EXPECT_EQ(p4["_width"], 10);
    EXPECT_EQ(p4["_height"], 10);
    // Must be an ASSERT: operator[] on a const array does not check its bounds, and index 37 is
    // read below.
    ASSERT_EQ(p4["_field"].size(), 100u);
    const TavoroProgressData expected = patternedProgress(4, 10, 2);
    // The index is row * width + column: 3 * 10 + 7 = 37. Marks written column by column would
    // have this one at 7 * 10 + 3 = 73. Marks are stored as the integers of their enum.
    EXPECT_EQ(p4["_field"][3 * 10 + 7], int(expected.field(3, 7)));
    // Pairs line up index by index, in the map's order.
    EXPECT_EQ(j["purchased_level_serialization"]["keys"], Json::parse(R"(["cat", "dog", "\u732b"])"));
    // The third value is false and still written: an entry with false is not the same as no entry.
    EXPECT_EQ(j["purchased_level_serialization"]["values"], Json::parse("[true, true, false]"));
}

// Goes round twice: record to file to record, which must compare equal, then back to a file, which
// must have the same bytes.
TEST_F(RecordFile, WrittenThenReadBackIsEqual) {
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = busyRecord();
    ASSERT_TRUE(TavoroSaveManager::Save());
    const std::string first = *readBytes(savePath());

    // A second Init in the same process reads the file again and replaces the record in memory, so
    // what follows checks the loaded data and not what the test assigned.
    EXPECT_FALSE(TavoroSaveManager::Init());
    EXPECT_TRUE(logHas("Load SaveData: " + savePath().string()));
    EXPECT_TRUE(logHas("12345"));
    // The log names the file and its size, never its contents.
    EXPECT_FALSE(logHas("solved_level_serialization"));
    EXPECT_FALSE(logHas("\"coin\""));
    EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice());
    const TavoroSaveData& d = TavoroSaveManager::SaveData();
    EXPECT_TRUE(d == busyRecord());
    // The flat marks are dropped once the grid is rebuilt.
    EXPECT_FALSE(d.progress_data.at(4)._field.has_value());
    EXPECT_EQ(d.progress_data.at(4).field, patternedProgress(4, 10, 2).field);
    // Writing what was read gives the same bytes.
    ASSERT_TRUE(TavoroSaveManager::Save());
    // The load dropped the flat marks, so this save has to flatten the grid again. Equal bytes
    // show that it does, and that key order and number format do not drift from save to save.
    EXPECT_EQ(*readBytes(savePath()), first);
}

// Each case is saved and loaded with keys that are easy to get wrong: a negative level, an empty
// string, a quote and a backslash, multi-byte UTF-8, and boards from 1 x 1 to 15 x 15.
TEST_F(RecordFile, EachMapRoundTripsIncludingEmpty) {
    struct Case {
        const char* name;
        std::map<int, bool> solved;
        std::map<int, TavoroProgressData> progress;
        std::map<std::string, bool> purchased;
    };
    std::vector<Case> cases = {
        {"all empty", {}, {}, {}},
        {"one each", {{1, true}}, {{7, patternedProgress(7, 5, 3)}}, {{"a", false}}},
        {"many",
         {{1, true}, {5, true}, {99999, true}, {-3, true}},
         {{2, patternedProgress(2, 10, 0)}, {3, patternedProgress(3, 15, 3)}, {40, patternedProgress(40, 1, 1)}},
         {{"", true}, {"x y", false}, {"quote\"slash\\", true}, {"\xE3\x81\x82", true}}},
    };
    // The cases share one folder, so from the second on Init loads the file of the case before.
    // That does no harm because the three maps are assigned outright, not added to.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TavoroSaveManager::Init();
        auto& d = TavoroSaveManager::SaveData();
        d.solved_level = c.solved;
        d.progress_data = c.progress;
        d.purchased_level = c.purchased;
        ASSERT_TRUE(TavoroSaveManager::Save());
        // An empty map is still written, as a wrapper with two empty arrays, not left out and not
        // null.
        if (c.solved.empty()) {
            Json j = Json::parse(*readBytes(savePath()));
            EXPECT_EQ(j["solved_level_serialization"].dump(), R"({"keys":[],"values":[]})");
        }
        TavoroSaveManager::Init();
        const auto& back = TavoroSaveManager::SaveData();
        EXPECT_EQ(back.solved_level, c.solved);
        EXPECT_EQ(back.purchased_level, c.purchased);
        // Equal sizes here and every expected key found below together mean there is no extra
        // entry. The ASSERT on count also keeps at() from throwing.
        ASSERT_EQ(back.progress_data.size(), c.progress.size());
        for (auto& [k, p] : c.progress) {
            ASSERT_TRUE(back.progress_data.count(k));
            EXPECT_EQ(back.progress_data.at(k).field, p.field);
            EXPECT_EQ(back.progress_data.at(k).n_heart, p.n_heart);
            EXPECT_EQ(back.progress_data.at(k).level_no, p.level_no);
        }
    }
}

// Each case is the raw text of a file and a check on the record Init makes of it. A key that is
// missing, null or unknown must neither fail the load nor raise a notice for the player.
TEST_F(RecordFile, OlderFilesGetTheDefaultsOfWhatTheyLack) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(const TavoroSaveData&)> check;
    };
    std::vector<Case> cases = {
        {"empty object", "{}", [](const TavoroSaveData& d) { EXPECT_TRUE(d == TavoroSaveData{}); }},
        {"only a few keys", R"({"coin": 7, "option": {"night_mode": 0.5}, "open_count": 3})",
         [](const TavoroSaveData& d) {
             EXPECT_EQ(d.coin, 7);
             EXPECT_EQ(d.open_count, 3);
             EXPECT_EQ(d.option.night_mode, 0.5f);
             // Defaults are filled in key by key: an "option" object holding only night_mode
             // leaves the other options at their own defaults.
             EXPECT_TRUE(d.option.enable_audio);
             EXPECT_TRUE(d.is_first_time);
         }},
        {"no log, no walls, no ownership",
         R"({"solved_level_serialization": {"keys": [3], "values": [true]}, "coin": 9})",
         [](const TavoroSaveData& d) {
             EXPECT_TRUE(d.solved_log.empty());
             EXPECT_EQ(d.museum_put, (std::array<std::string, 3>{"", "", ""}));
             EXPECT_TRUE(d.purchased_level.empty());
             EXPECT_EQ(d.solved_level, (std::map<int, bool>{{3, true}}));
         }},
        {"nulls count as not set",
         R"({"first_time_utc": null, "museum_put": null, "solved_log": null, "coin": null, "museum_put": ["a", null, ""]})",
         [](const TavoroSaveData& d) {
             EXPECT_EQ(d.first_time_utc, "");
             // Null gives the default of the field, 200, and not zero.
             EXPECT_EQ(d.coin, 200);
             // "museum_put" stands twice in this text, first as null and then as an array. The
             // later one counts, and the null in its middle slot becomes an empty string.
             EXPECT_EQ(d.museum_put, (std::array<std::string, 3>{"a", "", ""}));
         }},
        {"unknown keys are ignored", R"({"version": 9, "coin": 1, "option": {"font": "big"}, "extra": [1, {}]})",
         [](const TavoroSaveData& d) { EXPECT_EQ(d.coin, 1); }},
        {"a wrapper without values", R"({"purchased_level_serialization": {"keys": []}})",
         [](const TavoroSaveData& d) { EXPECT_TRUE(d.purchased_level.empty()); }},
        // The options as the game wrote them before text size and the safe palette.
        {"an option record of six keys",
         R"({"option": {"enable_audio": false, "enable_vibration": true, "enable_auto_fix": false,
                        "enable_dev_mode": false, "level_group": 2, "night_mode": 0.25}, "coin": 5})",
         [](const TavoroSaveData& d) {
             EXPECT_FALSE(d.option.enable_audio);
             EXPECT_FALSE(d.option.enable_auto_fix);
             EXPECT_EQ(d.option.level_group, 2);
             // 0.25, like the 0.5 above, is exact in binary, so comparing floats with EXPECT_EQ is
             // sound here.
             EXPECT_EQ(d.option.night_mode, 0.25f);
             EXPECT_EQ(d.option.text_size, kTextSizeNormal);
             EXPECT_FALSE(d.option.largeText());
             EXPECT_FALSE(d.option.enable_safe_palette);
         }},
        // A newer game's file: options and keys this game does not know are passed over,
        // the ones it knows are read.
        {"an option record from a newer game",
         R"({"option": {"enable_audio": true, "text_size": 1, "enable_safe_palette": true,
                        "line_thickness": 3, "palette_name": "high contrast", "cursor": {"blink": false}},
             "coin": 6, "cloud_sync": {"id": "abc"}})",
         [](const TavoroSaveData& d) {
             EXPECT_EQ(d.coin, 6);
             EXPECT_TRUE(d.option.largeText());
             EXPECT_TRUE(d.option.enable_safe_palette);
             EXPECT_TRUE(d.option.enable_vibration) << "a key it lacks keeps its default";
         }},
        {"a text size this game does not draw is normal text",
         R"({"option": {"text_size": 2}})",
         [](const TavoroSaveData& d) {
             EXPECT_EQ(d.option.text_size, 2) << "kept, so the game that wrote it finds it again";
             // Size 1 is large in the case above and size 2 is not, so largeText() cannot be a
             // mere test for non-zero.
             EXPECT_FALSE(d.option.largeText());
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass overwrites the file of the one before, and must do so before Init, which is
        // what reads it.
        writeBytes(savePath(), c.text);
        EXPECT_FALSE(TavoroSaveManager::Init());
        EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice()) << TavoroSaveManager::LoadReport().reason;
        c.check(TavoroSaveManager::SaveData());
        EXPECT_EQ(*readBytes(savePath()), c.text); // reading never rewrites
    }
}

TEST_F(RecordFile, LevelStatusPurchaseStatusAndProgressQueries) {
    TavoroSaveManager::Init();
    auto& d = TavoroSaveManager::SaveData();
    // Level 2 is false here and also has progress below, so it shows which map wins and whether
    // the value matters.
    d.solved_level = {{1, true}, {2, false}};
    d.progress_data = {{2, patternedProgress(2, 5, 3)}, {3, patternedProgress(3, 10, 1)}};
    d.purchased_level = {{"owned", true}, {"solved only", false}};

    struct StatusCase {
        int level;
        Tavoro::LevelStatus expected;
    };
    // An entry in the solved map decides first, then one in the progress map; a level in neither
    // is NotOpen.
    for (auto c : std::vector<StatusCase>{{1, Tavoro::LevelStatus::Solved},
                                          {2, Tavoro::LevelStatus::Solved}, // in both maps; value not looked at
                                          {3, Tavoro::LevelStatus::Solving},
                                          {4, Tavoro::LevelStatus::NotOpen}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(TavoroSaveManager::GetLevelStatus(c.level), c.expected);
    }
    EXPECT_TRUE(TavoroSaveManager::GetPurchaseStatus("owned"));
    // Unlike the solved map, here the value does count: the key is present with false, and that is
    // not owned. The next name has no entry at all and gives the same answer.
    EXPECT_FALSE(TavoroSaveManager::GetPurchaseStatus("solved only"));
    EXPECT_FALSE(TavoroSaveManager::GetPurchaseStatus("never heard of"));
    EXPECT_TRUE(TavoroSaveManager::HasProgressData(3));
    EXPECT_FALSE(TavoroSaveManager::HasProgressData(4));

    // Same row count: the stored marks and lives.
    TavoroProgressData same = TavoroSaveManager::GetProgressData(3, squareLevel(3, 10), 3);
    // The call passed 3 lives but the stored 1 comes back: the last argument is used only when a
    // fresh record is made.
    EXPECT_EQ(same.n_heart, 1);
    EXPECT_EQ(same.field, patternedProgress(3, 10, 1).field);
    // Different row count: a fresh record, and the stale one is gone (not saved).
    TavoroProgressData fresh = TavoroSaveManager::GetProgressData(3, squareLevel(3, 15), 3);
    EXPECT_EQ(fresh.n_heart, 3);
    EXPECT_EQ(fresh.field, Grid<Tavoro::CellStatus>(15, 15, Tavoro::CellStatus::None));
    EXPECT_FALSE(TavoroSaveManager::HasProgressData(3));
    // No Save has run in this test, so a file here would mean that a query wrote one.
    EXPECT_FALSE(std::filesystem::exists(savePath()));
    // The right row count but another column count (an edited file): the marks of the
    // missing columns would be lost at every save, so it is fresh too.
    {
        // 10 rows by 7 columns with the last cell marked and 2 lives. If the stored record came
        // back, both the mark and the 2 would show, since a fresh one is blank and has 3.
        TavoroProgressData narrow(TavoroLevel(5, "p5", "", "", Grid<int>(10, 7, 0), "p5"), 2);
        narrow.field(9, 6) = Tavoro::CellStatus::Yes;
        TavoroSaveManager::SaveData().progress_data.emplace(5, narrow);
        TavoroProgressData got = TavoroSaveManager::GetProgressData(5, squareLevel(5, 10), 3);
        EXPECT_EQ(got.field, Grid<Tavoro::CellStatus>(10, 10, Tavoro::CellStatus::None));
        EXPECT_EQ(got.n_heart, 3);
        EXPECT_FALSE(TavoroSaveManager::HasProgressData(5));
    }
    // No progress at all: fresh, and not put into the map.
    TavoroProgressData none = TavoroSaveManager::GetProgressData(8, squareLevel(8, 5), 2);
    EXPECT_EQ(none.level_no, 8);
    EXPECT_EQ(none.n_heart, 2);
    // An entry left behind by the query would turn level 8 from NotOpen into Solving merely
    // because someone looked at it.
    EXPECT_FALSE(TavoroSaveManager::HasProgressData(8));
}

// The expected bytes come from a real first start and not from a literal, so the test keeps up
// when fields are added to the record.
TEST(RecordReset, ResetAllWritesTheFileOfAFirstStart) {
    std::string firstStart;
    {
        // The inner block ends this world before the next one is made, so the two never exist side
        // by side.
        platform::HeadlessWorld h;
        TavoroSaveManager::Init();
        TavoroSaveManager::Save();
        firstStart = *readBytes(h.dataDir() / "savedata.json");
    }
    platform::HeadlessWorld h;
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = busyRecord();
    TavoroSaveManager::Save();
    TavoroSaveManager::ResetAll();
    // There is no Save after ResetAll, so ResetAll itself has to write the file. The two checks
    // after this one cover the record in memory.
    EXPECT_EQ(*readBytes(h.dataDir() / "savedata.json"), firstStart);
    EXPECT_EQ(TavoroSaveManager::SaveData().open_count, 0);
    EXPECT_TRUE(TavoroSaveManager::SaveData().is_first_time);
}

TEST(RecordReset, EachWorldStartsWithoutARecordOrASink) {
    // Declared outside the block because the sink holds a reference to it, and it is read after
    // the first world is gone.
    std::vector<std::string> seen;
    {
        platform::HeadlessWorld h;
        TavoroSaveManager::Init();
        TavoroSaveManager::SaveData().coin = 5;
        TavoroSaveManager::SetUserPropertySink([&](const std::string& n, const std::string& v) { seen.push_back(n + "=" + v); });
        TavoroSaveManager::Save();
    }
    platform::HeadlessWorld h;
    // Read before Init on purpose: the 5 set in the first world must be gone already, without a
    // load to replace it.
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 200);
    TavoroSaveManager::Init();
    TavoroSaveManager::Save();
    // Two saves but one entry. Had the sink outlived its world, the second save would have added
    // "coin=200".
    EXPECT_EQ(seen, (std::vector<std::string>{"coin=5"}));
}

TEST_F(RecordFile, EverySaveSetsTheCoinUserProperty) {
    std::vector<std::pair<std::string, std::string>> sent;
    // Set before Init, so the test also shows that Init keeps the sink.
    TavoroSaveManager::SetUserPropertySink([&](const std::string& n, const std::string& v) { sent.emplace_back(n, v); });
    TavoroSaveManager::Init();
    TavoroSaveManager::Save();
    TavoroSaveManager::SaveData().coin = 1234567;
    TavoroSaveManager::Save();
    TavoroSaveManager::SaveData().coin = -5;
    TavoroSaveManager::Save();
    using P = std::pair<std::string, std::string>;
    // Three saves give three entries, so Init sends nothing by itself. The value goes out as plain
    // decimal text, with no grouping and with its minus sign.
    EXPECT_EQ(sent, (std::vector<P>{{"coin", "200"}, {"coin", "1234567"}, {"coin", "-5"}}));
}

TEST_F(RecordFile, SaveBeforeInitNeverOverwritesTheUnreadFile) {
    writeBytes(savePath(), R"({"coin": 777})");
    // The record can be changed before Init, but it then holds defaults plus this edit. Writing it
    // would replace 777 with 1.
    TavoroSaveManager::SaveData().coin = 1;
    EXPECT_FALSE(TavoroSaveManager::Save());
    EXPECT_EQ(*readBytes(savePath()), R"({"coin": 777})");
    EXPECT_TRUE(logHas("Save before Init"));
    EXPECT_FALSE(TavoroSaveManager::Init());
    // Init replaces the edit made before it: the file wins over the 1 in memory.
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 777);
}

TEST_F(RecordFile, AnUnfinishedTemporaryIsRemovedAtStart) {
    writeBytes(savePath(), R"({"coin": 8})");
    // Cut off before its closing brace, as an interrupted write would leave it. Its coin differs
    // from the real file's, so the 8 below proves which of the two was read.
    writeBytes(h.dataDir() / "savedata.json.tmp", R"({"coin": 9)");
    EXPECT_FALSE(TavoroSaveManager::Init());
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 8);
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "savedata.json.tmp"));
}

// Uses World directly because HeadlessWorld brings a temporary folder of its own. With dataDir
// unset, Init reports a first start, and Save returns false without touching the record.
TEST(RecordNoFolder, AWorldWithoutADataFolderKeepsTheRecordInMemory) {
    platform::World world(platform::WorldConfig{.logToStderr = false});
    EXPECT_TRUE(TavoroSaveManager::Init());
    TavoroSaveManager::SaveData().coin = 3;
    EXPECT_FALSE(TavoroSaveManager::Save());
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 3);
    EXPECT_TRUE(world.log().contains("No data folder"));
}

} // namespace
