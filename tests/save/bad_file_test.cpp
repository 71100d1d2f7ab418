// Save files that are damaged. One that cannot be read or parsed at all is moved
// aside under "savedata.json.unreadable-<UTC time>" with its bytes intact and a new
// record is made; one that parses but holds bad entries (a value of the wrong type, a
// progress record that does not fit its grid, a key twice, unequal lists) loses only
// those entries, keeps the rest, and keeps a copy of the original. Either way the log
// says so and Init reports it, naming each entry dropped.
#include "SaveTestSupport.h"

#include <nlohmann/json.hpp>

using namespace savetest;

namespace {

using BadFile = SaveWorld;

// The HeadlessWorld's calendar starts at 2026-01-01 12:00:00 UTC.
const char* kAside = "savedata.json.unreadable-20260101-120000";

// A valid file with progress in it, written by the game itself.
std::string goodFileBytes() {
    // This world lives only for the call. The save manager is reached through static calls and is
    // left holding this record, so each test calls Init again after writing its own file.
    platform::HeadlessWorld h;
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = busyRecord();
    TavoroSaveManager::Save();
    // The bytes are read into a string before the world goes away. Reading through the optional
    // relies on the save above having made the file.
    return *readBytes(h.dataDir() / "savedata.json");
}

// Changes the first match only. Text that is not found fails the test, so a case cannot pass
// because its damage was never done.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(BadFile, UnreadableFilesAreKeptAsideAndANewRecordIsMade) {
    const std::string good = goodFileBytes();
    struct Case {
        std::string name;
        std::string bytes;
    };
    // An array, a number or a string is valid JSON but no record, so it counts as unreadable just
    // like broken text. In the last row the byte C3 opens a two-byte UTF-8 character, and 28
    // cannot continue it.
    std::vector<Case> cases = {
        {"empty", ""},
        {"spaces only", "  \n\t  \r\n"},
        {"NUL-filled", std::string(4096, '\0')},
        {"complete, then NUL-filled tail", good + std::string(512, '\0')},
        {"not JSON", "coin=200\n"},
        {"a JSON array", "[1, 2, 3]"},
        {"a JSON number", "42"},
        {"a JSON string", "\"savedata\""},
        {"invalid UTF-8 in a string", "{\"first_time_utc\": \"\xC3\x28\"}"},
    };
    // Truncations of a good file at several points, including inside the progress.
    for (double f : {0.0001, 0.25, 0.5, 0.75, 0.999}) {
        // The smallest fraction of a file under 10000 bytes rounds down to 0, which would only
        // repeat the empty case, so at least one byte is kept.
        size_t n = std::max<size_t>(1, size_t(double(good.size()) * f));
        cases.push_back({"truncated to " + std::to_string(n) + " of " + std::to_string(good.size()) + " bytes",
                         good.substr(0, n)});
    }
    cases.push_back({"last byte missing", good.substr(0, good.size() - 2)});

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects the plain aside name. A kept file from the case before would take that
        // name, and the new one would get a "-2".
        std::filesystem::remove(h.dataDir() / kAside);
        // The log is emptied so that a line from an earlier case cannot satisfy the check below.
        h->log().clear();
        writeBytes(savePath(), c.bytes);

        EXPECT_TRUE(TavoroSaveManager::Init()) << "a new record is made";
        const SaveLoadReport& report = TavoroSaveManager::LoadReport();
        EXPECT_TRUE(report.unreadable);
        EXPECT_TRUE(report.needsNotice());
        EXPECT_FALSE(report.reason.empty());
        EXPECT_EQ(report.keptAs, (h.dataDir() / kAside).string());
        EXPECT_TRUE(TavoroSaveManager::SaveData() == TavoroSaveData{});
        EXPECT_TRUE(logHas("SaveData unreadable (" + report.reason + "): kept as "));
        EXPECT_EQ(readBytes(h.dataDir() / kAside), c.bytes) << "the original bytes survive";
        // An unreadable file is moved, not copied, so no savedata.json exists until the next save.
        EXPECT_FALSE(std::filesystem::exists(savePath()));

        // The next save makes a new file and leaves the kept one alone.
        EXPECT_TRUE(TavoroSaveManager::Save());
        // Init returns false when it loads an existing record, so this shows that the save left a
        // file that can be read.
        EXPECT_FALSE(TavoroSaveManager::Init());
        EXPECT_EQ(readBytes(h.dataDir() / kAside), c.bytes);
    }
}

TEST_F(BadFile, FilesThatLosePairsLoadWhatTheyCanAndKeepACopy) {
    struct Case {
        std::string name;
        std::string bytes;
        // Runs twice, on the repaired record and again after it was saved and reloaded, so it must
        // hold for both.
        std::function<void(const TavoroSaveData&)> check;
    };
    // Keys and values are paired by position and the surplus of the longer list is dropped: keys
    // 1, 2, 3 with one value load level 1 alone. Fields outside the damaged list, such as coin,
    // show that the rest still loads.
    std::vector<Case> cases = {
        {"more keys than values",
         R"({"solved_level_serialization": {"keys": [1, 2, 3], "values": [true]}, "coin": 5})",
         [](const TavoroSaveData& d) {
             EXPECT_EQ(d.solved_level, (std::map<int, bool>{{1, true}}));
             EXPECT_EQ(d.coin, 5);
         }},
        {"more values than keys",
         R"({"purchased_level_serialization": {"keys": ["a"], "values": [true, false, true]}})",
         [](const TavoroSaveData& d) { EXPECT_EQ(d.purchased_level, (std::map<std::string, bool>{{"a", true}})); }},
        {"a key twice: the first pair wins",
         R"({"purchased_level_serialization": {"keys": ["a", "b", "a"], "values": [false, true, true]}, "coin": 6})",
         [](const TavoroSaveData& d) {
             EXPECT_EQ(d.purchased_level, (std::map<std::string, bool>{{"a", false}, {"b", true}}));
             EXPECT_EQ(d.coin, 6);
         }},
        {"a level twice in the progress",
         R"({"progress_data_serialization": {"keys": [4, 4], "values": [)"
         R"({"level_no": 4, "n_heart": 2, "_width": 1, "_height": 1, "_field": [2]},)"
         R"({"level_no": 4, "n_heart": 1, "_width": 1, "_height": 1, "_field": [1]}]}, "solved_log": [4]})",
         [](const TavoroSaveData& d) {
             // The size is asserted first, because at(4) throws when the entry is missing.
             ASSERT_EQ(d.progress_data.size(), 1u);
             EXPECT_EQ(d.progress_data.at(4).n_heart, 2);
             // The first record has 2 hearts and mark 2, the second 1 heart and mark 1, so these
             // two checks tell which of them was kept.
             EXPECT_EQ(d.progress_data.at(4).field(0, 0), Tavoro::CellStatus::Yes);
             EXPECT_EQ(d.solved_log, std::vector<int>{4});
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(h.dataDir() / kAside);
        writeBytes(savePath(), c.bytes);

        EXPECT_FALSE(TavoroSaveManager::Init());
        const SaveLoadReport& report = TavoroSaveManager::LoadReport();
        // Repaired and unreadable exclude each other here: a repaired file still gives the
        // player's record, which is why Init returned false above.
        EXPECT_TRUE(report.repaired);
        EXPECT_FALSE(report.unreadable);
        EXPECT_TRUE(report.needsNotice());
        EXPECT_EQ(report.keptAs, (h.dataDir() / kAside).string());
        EXPECT_TRUE(logHas("SaveData repaired ("));
        c.check(TavoroSaveManager::SaveData());
        // The original is copied this time, so the same bytes are found under both names until the
        // save below rewrites savedata.json.
        EXPECT_EQ(readBytes(h.dataDir() / kAside), c.bytes);
        EXPECT_EQ(readBytes(savePath()), c.bytes) << "the file stays until the next save";

        EXPECT_TRUE(TavoroSaveManager::Save());
        EXPECT_FALSE(TavoroSaveManager::Init());
        EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice()) << "the rewritten file is clean";
        c.check(TavoroSaveManager::SaveData());
    }
}

// One damaged entry in an otherwise good file: that entry is dropped (its field keeps
// the default, its list or map loses that one entry) and named; everything else loads.
TEST_F(BadFile, ABadEntryIsDroppedAndNamedAndTheRestOfTheRecordIsKept) {
    const std::string good = goodFileBytes();
    const TavoroSaveData busy = busyRecord();
    struct Case {
        std::string name;
        // Both are raw text in the layout the save writes, with its line breaks and indents. A
        // change to that layout makes replaced() fail and means these strings must follow.
        std::string from, to;           // the damage done to the good file
        // A part of the reason is enough: some rows give the whole message, others only the path
        // of the entry.
        const char* named;              // what the report names
        std::function<void(TavoroSaveData&)> expect; // busyRecord() changed to what must load
    };
    // The damage hits the first match, so the order in the file matters. Level 4's grid starts
    // with mark (0 + 0 + 4) % 3 = 1 and level 12's with 0, so the mark row reaches level 4. Width
    // 11 with height 10 asks for 110 marks where 100 are stored. 65536 x 65536 wraps to 0 in 32
    // bits, so the size has to be refused without trusting such a product. A bad key takes its
    // value with it, which keeps the later pairs aligned.
    const std::vector<Case> cases = {
        {"coin is text", "\"coin\": 12345", "\"coin\": \"lots\"", "coin: expected a whole number",
         [](TavoroSaveData& d) { d.coin = TavoroSaveData{}.coin; }},
        {"coin has a fraction", "\"coin\": 12345", "\"coin\": 3.5", "coin: expected a whole number",
         [](TavoroSaveData& d) { d.coin = TavoroSaveData{}.coin; }},
        {"coin beyond int", "\"coin\": 12345", "\"coin\": 99999999999", "coin: number 99999999999 is out of range",
         [](TavoroSaveData& d) { d.coin = TavoroSaveData{}.coin; }},
        {"a bool given as a number", "\"is_first_time\": false", "\"is_first_time\": 1", "is_first_time:",
         [](TavoroSaveData& d) { d.is_first_time = true; }},
        {"night mode is text", "\"night_mode\": 0.3", "\"night_mode\": \"dark\"", "option.night_mode:",
         [](TavoroSaveData& d) { d.option.night_mode = 0; }},
        {"the text size is text", "\"text_size\": 1", "\"text_size\": \"large\"", "option.text_size:",
         [](TavoroSaveData& d) { d.option.text_size = kTextSizeNormal; }},
        {"the safe palette is a number", "\"enable_safe_palette\": true", "\"enable_safe_palette\": 1",
         "option.enable_safe_palette:", [](TavoroSaveData& d) { d.option.enable_safe_palette = false; }},
        {"the log holds text", "\"solved_log\": [\n    2,\n    3,", "\"solved_log\": [\n    2,\n    \"3\",",
         "solved_log[1]:", [](TavoroSaveData& d) { d.solved_log = {2, 11, 3}; }},
        {"the walls are no list", "\"museum_put\": [\n    \"cat\",\n    \"\",\n    \"dog\"\n  ]",
         "\"museum_put\": \"cat\"", "museum_put: expected an array", [](TavoroSaveData& d) { d.museum_put = {"", "", ""}; }},
        {"two walls instead of three", "\"museum_put\": [\n    \"cat\",\n    \"\",\n    \"dog\"\n  ]",
         "\"museum_put\": [\"cat\", \"dog\"]", "museum_put: expected 3 walls, found 2",
         [](TavoroSaveData& d) { d.museum_put = {"cat", "dog", ""}; }},
        {"four walls", "\"museum_put\": [\n    \"cat\",", "\"museum_put\": [\"x\",\n    \"cat\",",
         "museum_put: expected 3 walls, found 4", [](TavoroSaveData& d) { d.museum_put = {"x", "cat", ""}; }},
        {"a solved key that is text", "\"keys\": [\n      2,", "\"keys\": [\n      \"2\",",
         "solved_level_serialization.keys[0]:", [](TavoroSaveData& d) { d.solved_level.erase(2); }},
        {"an owned name that is a number", "\"keys\": [\n      \"cat\",", "\"keys\": [\n      7,",
         "purchased_level_serialization.keys[0]:", [](TavoroSaveData& d) { d.purchased_level.erase("cat"); }},
        {"progress marks that do not fill the grid", "\"_width\": 10", "\"_width\": 11",
         "progress_data_serialization.values[0]: expected 110 marks, found 100",
         [](TavoroSaveData& d) { d.progress_data.erase(4); }},
        {"a progress mark that is no mark", "\"_field\": [\n          1,", "\"_field\": [\n          3,",
         "is not 0, 1 or 2", [](TavoroSaveData& d) { d.progress_data.erase(4); }},
        {"a progress record of a huge size", "\"_width\": 10,\n        \"_height\": 10",
         "\"_width\": 65536,\n        \"_height\": 65536", "progress_data_serialization.values[0]",
         [](TavoroSaveData& d) { d.progress_data.erase(4); }},
        {"a progress record that is no object", "\"values\": [\n      {\n        \"level_no\": 4",
         "\"values\": [\n      7, {\n        \"level_no\": 4", "progress_data_serialization.values[0]",
         [](TavoroSaveData& d) {
             // The 7 takes the first key (4), so level 4's record pairs with key 12 and the
             // record of 12 has no key left: both are lost, nothing else.
             d.progress_data.clear();
             // The record goes under key 12 with its own level number 4 and its 10 x 10 grid,
             // since pairs are matched by position and not by the number inside the record.
             d.progress_data.emplace(12, busyRecord().progress_data.at(4));
         }},
        // Kept, in another form.
        {"night mode past 1", "\"night_mode\": 0.3", "\"night_mode\": 1e30", "option.night_mode: 1e+30 is not 0 to 1",
         [](TavoroSaveData& d) { d.option.night_mode = 1; }},
        {"a negative balance", "\"coin\": 12345", "\"coin\": -5", "coin: -5 is negative",
         [](TavoroSaveData& d) { d.coin = 0; }},
        {"lives past 3", "\"n_heart\": 2", "\"n_heart\": 9", "n_heart: 9 is not 0 to 3",
         [](TavoroSaveData& d) { d.progress_data.at(4).n_heart = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(h.dataDir() / kAside);
        // Several rows share a message, such as the two for a coin that is no whole number, so an
        // old log line would hide a missing one.
        h->log().clear();
        // Every case starts from the undamaged text, so the damage does not add up from row to
        // row.
        const std::string bytes = replaced(good, c.from, c.to);
        writeBytes(savePath(), bytes);

        EXPECT_FALSE(TavoroSaveManager::Init()) << "the player's record, not a new one";
        const SaveLoadReport& report = TavoroSaveManager::LoadReport();
        EXPECT_TRUE(report.repaired);
        EXPECT_FALSE(report.unreadable);
        EXPECT_TRUE(report.needsNotice());
        EXPECT_NE(report.reason.find(c.named), std::string::npos) << report.reason;
        EXPECT_TRUE(logHas(c.named));
        EXPECT_EQ(report.keptAs, (h.dataDir() / kAside).string());
        EXPECT_EQ(readBytes(h.dataDir() / kAside), bytes) << "the original is copied aside before any write";
        TavoroSaveData expected = busy;
        // The row states only what differs from busyRecord(). Comparing the whole record
        // afterwards also catches a field that was lost without being named.
        c.expect(expected);
        EXPECT_TRUE(TavoroSaveManager::SaveData() == expected);

        // The next save writes what was kept, and it reloads clean and equal.
        EXPECT_TRUE(TavoroSaveManager::Save());
        // Corrected values are now in the file themselves: a coin of -5 was loaded as 0 and saved
        // as 0, so the second load has nothing to report.
        EXPECT_FALSE(TavoroSaveManager::Init());
        EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice()) << TavoroSaveManager::LoadReport().reason;
        EXPECT_TRUE(TavoroSaveManager::SaveData() == expected);
    }
}

// A file over the read cap is left untouched and the run saves nothing, so the
// player's record is not replaced by a new one.
TEST_F(BadFile, AFileOverTheReadCapIsLeftAloneAndNothingIsWritten) {
    std::string bytes = "{\"coin\": 7}";
    // Spaces after the closing brace are still valid JSON, so size is the only reason to refuse
    // this file. It is over the cap by the 11 bytes of the record.
    bytes += std::string(TavoroSaveManager::kMaxFileBytes, ' ');
    writeBytes(savePath(), bytes);
    // Init returns true because the run goes on with a new record in memory, although the player's
    // file is still there.
    EXPECT_TRUE(TavoroSaveManager::Init());
    const SaveLoadReport& report = TavoroSaveManager::LoadReport();
    EXPECT_TRUE(report.tooLarge);
    EXPECT_TRUE(report.needsNotice());
    EXPECT_TRUE(report.savingBlocked);
    EXPECT_NE(report.reason.find("larger than 64 MB"), std::string::npos) << report.reason;
    // A successful save would put the new record in place of the file that was never loaded.
    EXPECT_FALSE(TavoroSaveManager::Save());
    EXPECT_EQ(std::filesystem::file_size(savePath()), bytes.size());
    // No aside copy is made either: beside the save there is only the lock file. The list is
    // sorted by name, so the order is fixed.
    EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));
}

TEST_F(BadFile, TwoDamagedFilesInOneSecondKeepBothCopies) {
    writeBytes(savePath(), "first");
    TavoroSaveManager::Init();
    // The first Init moved its file away, so this makes a new savedata.json. The second damaged
    // file falls in the same second of the world's calendar and would get the same aside name, so
    // a number is added.
    writeBytes(savePath(), "second");
    TavoroSaveManager::Init();
    EXPECT_EQ(TavoroSaveManager::LoadReport().keptAs, (h.dataDir() / kAside).string() + "-2");
    // The first copy must keep its name and bytes; a rename onto the same name would replace it.
    EXPECT_EQ(readBytes(h.dataDir() / kAside), "first");
    EXPECT_EQ(readBytes(h.dataDir() / (std::string(kAside) + "-2")), "second");
}

TEST_F(BadFile, AFileThatCannotBeReadIsKeptAsideToo) {
    writeBytes(savePath(), R"({"coin": 5})");
    FaultyFileOps faulty;
    faulty.failAt(FaultyFileOps::Call::Read, EIO);
    // The faulty calls are in use until the end of the test. faulty is declared first so that it
    // outlives the object that refers to it.
    platform::ScopedFileOps use(faulty);
    EXPECT_TRUE(TavoroSaveManager::Init());
    EXPECT_TRUE(TavoroSaveManager::LoadReport().unreadable);
    // This is the system's own text for EIO on Linux, so the reason must carry the error of the
    // failed call.
    EXPECT_NE(TavoroSaveManager::LoadReport().reason.find("Input/output error"), std::string::npos);
    // Only reads were set to fail, so the rename still worked. The helper reads through a file
    // stream and does not pass through the faulty calls.
    EXPECT_EQ(readBytes(h.dataDir() / kAside), R"({"coin": 5})");
}

TEST_F(BadFile, WhenTheDamagedFileCannotBeMovedNothingIsEverWritten) {
    struct Case {
        const char* name;
        std::string bytes;
        FaultyFileOps::Call call; // the step that keeps the original
    };
    // An unreadable file is kept by renaming it, a repaired one by writing a copy. The second row
    // can fail Open because FaultyFileOps counts only opens for writing, so reading savedata.json
    // still works and the load gets as far as the copy.
    for (auto c : std::vector<Case>{{"unreadable, rename fails", "garbage", FaultyFileOps::Call::Rename},
                                    {"repaired, copy fails",
                                     R"({"solved_level_serialization": {"keys": [1, 2], "values": [true]}})",
                                     FaultyFileOps::Call::Open}}) {
        SCOPED_TRACE(c.name);
        writeBytes(savePath(), c.bytes);
        FaultyFileOps faulty;
        faulty.failAt(c.call, EACCES);
        {
            // The faulty calls end with this block. The saves below run on working file calls, so
            // their refusal comes from the blocked state and not from another failing call.
            platform::ScopedFileOps use(faulty);
            TavoroSaveManager::Init();
        }
        EXPECT_TRUE(TavoroSaveManager::LoadReport().savingBlocked);
        // An empty keptAs says that no copy exists, so savedata.json is the only place the
        // original bytes are left.
        EXPECT_TRUE(TavoroSaveManager::LoadReport().keptAs.empty());
        EXPECT_TRUE(logHas("saving is off for this run"));
        EXPECT_FALSE(TavoroSaveManager::Save());
        // The second attempt shows that the block lasts and is not lifted by a refused save.
        EXPECT_FALSE(TavoroSaveManager::Save());
        EXPECT_EQ(readBytes(savePath()), c.bytes);
        // Neither a half-made copy nor a temporary file may stay behind.
        EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));
    }
}

} // namespace
