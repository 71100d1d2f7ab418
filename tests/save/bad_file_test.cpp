// Save files that are damaged. One that cannot be read or parsed is moved aside
// under "savedata.json.unreadable-<UTC time>" with its bytes intact and a new record
// is made; one that reads but loses pairs (a key twice, unequal lists) loads what it
// can and keeps a copy of the original. Either way the log says so and Init reports it.
#include "SaveTestSupport.h"

#include <nlohmann/json.hpp>

using namespace savetest;

namespace {

using BadFile = SaveWorld;

// The HeadlessWorld's calendar starts at 2026-01-01 12:00:00 UTC.
const char* kAside = "savedata.json.unreadable-20260101-120000";

// A valid file with progress in it, written by the game itself.
std::string goodFileBytes() {
    platform::HeadlessWorld h;
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = busyRecord();
    TavoroSaveManager::Save();
    return *readBytes(h.dataDir() / "savedata.json");
}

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
        {"wrong type: coin is text", R"({"coin": "lots"})"},
        {"wrong type: coin has a fraction", R"({"coin": 3.5})"},
        {"wrong type: coin beyond int", R"({"coin": 99999999999})"},
        {"wrong type: bool as number", R"({"is_first_time": 1})"},
        {"wrong type: option is a list", R"({"option": [true]})"},
        {"wrong type: night mode is text", R"({"option": {"night_mode": "dark"}})"},
        {"wrong type: log holds text", R"({"solved_log": [1, "2"]})"},
        {"wrong type: walls not a list", R"({"museum_put": "cat"})"},
        {"two walls instead of three", R"({"museum_put": ["a", "b"]})"},
        {"wrong type: keys not a list", R"({"solved_level_serialization": {"keys": 3, "values": []}})"},
        {"wrong type: owned names are numbers",
         R"({"purchased_level_serialization": {"keys": [1], "values": [true]}})"},
        {"progress marks do not fill the grid", replaced(good, "\"_width\": 10", "\"_width\": 11")},
        {"progress mark out of range",
         R"({"progress_data_serialization": {"keys": [1], "values": [{"level_no": 1, "n_heart": 3, "_width": 1, "_height": 1, "_field": [7]}]}})"},
        {"progress with a huge size",
         R"({"progress_data_serialization": {"keys": [1], "values": [{"level_no": 1, "n_heart": 3, "_width": 65536, "_height": 65536, "_field": []}]}})"},
    };
    // Truncations of a good file at several points, including inside the progress.
    for (double f : {0.0001, 0.25, 0.5, 0.75, 0.999}) {
        size_t n = std::max<size_t>(1, size_t(double(good.size()) * f));
        cases.push_back({"truncated to " + std::to_string(n) + " of " + std::to_string(good.size()) + " bytes",
                         good.substr(0, n)});
    }
    cases.push_back({"last byte missing", good.substr(0, good.size() - 2)});

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(h.dataDir() / kAside);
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
        EXPECT_FALSE(std::filesystem::exists(savePath()));

        // The next save makes a new file and leaves the kept one alone.
        EXPECT_TRUE(TavoroSaveManager::Save());
        EXPECT_FALSE(TavoroSaveManager::Init());
        EXPECT_EQ(readBytes(h.dataDir() / kAside), c.bytes);
    }
}

TEST_F(BadFile, FilesThatLosePairsLoadWhatTheyCanAndKeepACopy) {
    struct Case {
        std::string name;
        std::string bytes;
        std::function<void(const TavoroSaveData&)> check;
    };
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
             ASSERT_EQ(d.progress_data.size(), 1u);
             EXPECT_EQ(d.progress_data.at(4).n_heart, 2);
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
        EXPECT_TRUE(report.repaired);
        EXPECT_FALSE(report.unreadable);
        EXPECT_TRUE(report.needsNotice());
        EXPECT_EQ(report.keptAs, (h.dataDir() / kAside).string());
        EXPECT_TRUE(logHas("SaveData repaired ("));
        c.check(TavoroSaveManager::SaveData());
        EXPECT_EQ(readBytes(h.dataDir() / kAside), c.bytes);
        EXPECT_EQ(readBytes(savePath()), c.bytes) << "the file stays until the next save";

        EXPECT_TRUE(TavoroSaveManager::Save());
        EXPECT_FALSE(TavoroSaveManager::Init());
        EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice()) << "the rewritten file is clean";
        c.check(TavoroSaveManager::SaveData());
    }
}

TEST_F(BadFile, TwoDamagedFilesInOneSecondKeepBothCopies) {
    writeBytes(savePath(), "first");
    TavoroSaveManager::Init();
    writeBytes(savePath(), "second");
    TavoroSaveManager::Init();
    EXPECT_EQ(TavoroSaveManager::LoadReport().keptAs, (h.dataDir() / kAside).string() + "-2");
    EXPECT_EQ(readBytes(h.dataDir() / kAside), "first");
    EXPECT_EQ(readBytes(h.dataDir() / (std::string(kAside) + "-2")), "second");
}

TEST_F(BadFile, AFileThatCannotBeReadIsKeptAsideToo) {
    writeBytes(savePath(), R"({"coin": 5})");
    FaultyFileOps faulty;
    faulty.failAt(FaultyFileOps::Call::Read, EIO);
    platform::ScopedFileOps use(faulty);
    EXPECT_TRUE(TavoroSaveManager::Init());
    EXPECT_TRUE(TavoroSaveManager::LoadReport().unreadable);
    EXPECT_NE(TavoroSaveManager::LoadReport().reason.find("Input/output error"), std::string::npos);
    EXPECT_EQ(readBytes(h.dataDir() / kAside), R"({"coin": 5})");
}

TEST_F(BadFile, WhenTheDamagedFileCannotBeMovedNothingIsEverWritten) {
    struct Case {
        const char* name;
        std::string bytes;
        FaultyFileOps::Call call; // the step that keeps the original
    };
    for (auto c : std::vector<Case>{{"unreadable, rename fails", "garbage", FaultyFileOps::Call::Rename},
                                    {"repaired, copy fails",
                                     R"({"solved_level_serialization": {"keys": [1, 2], "values": [true]}})",
                                     FaultyFileOps::Call::Open}}) {
        SCOPED_TRACE(c.name);
        writeBytes(savePath(), c.bytes);
        FaultyFileOps faulty;
        faulty.failAt(c.call, EACCES);
        {
            platform::ScopedFileOps use(faulty);
            TavoroSaveManager::Init();
        }
        EXPECT_TRUE(TavoroSaveManager::LoadReport().savingBlocked);
        EXPECT_TRUE(TavoroSaveManager::LoadReport().keptAs.empty());
        EXPECT_TRUE(logHas("saving is off for this run"));
        EXPECT_FALSE(TavoroSaveManager::Save());
        EXPECT_FALSE(TavoroSaveManager::Save());
        EXPECT_EQ(readBytes(savePath()), c.bytes);
        EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));
    }
}

} // namespace
