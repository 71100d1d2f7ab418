// Real processes: a game killed with SIGKILL in the middle of saving leaves a whole
// file, and only one running game owns the data folder (a crashed one frees it).
// The "Child" tests are the other process: this program runs them in a child with
// TAVORO_SAVE_CHILD_DIR set; on their own they skip.
#include "ChildProcess.h"
#include "SaveTestSupport.h"

#include <functional>

#include "platform/storage/InstanceLock.h"
#include "save/SaveJsonReader.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>
#include <thread>

using namespace savetest;
using Json = nlohmann::ordered_json;

namespace {

const char* kChildDirVar = "TAVORO_SAVE_CHILD_DIR";

// The k-th state the saving child writes: every part of it depends on k, so a
// file that mixed two states, or a cut one, cannot pass for any state.
TavoroSaveData crashState(int k) {
    TavoroSaveData d = busyRecord();
    d.solved_count = k;
    d.coin = 200 + 3 * k;
    d.open_count = k % 64;
    d.solved_log.clear();
    for (int i = std::max(0, k - 100); i < k; ++i) d.solved_log.push_back(i % 150 + 1);
    d.progress_data.clear();
    for (int level = 1; level <= 30; ++level) {
        TavoroProgressData p(squareLevel(level, 10), (k + level) % 4);
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) p.field(r, c) = static_cast<Tavoro::CellStatus>((r + c + k + level) % 3);
        d.progress_data[level] = p;
    }
    for (int level = 1; level <= 150; ++level) d.solved_level[100 + level] = true;
    d.first_time_utc = k % 2 ? "2026/01/01 12:00:00" : "";
    return d;
}

void say(const char* line) {
    std::fputs("child: ", stdout);
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

TEST(SaveCrashLoopChild, SavesUntilKilled) {
    const char* dir = std::getenv(kChildDirVar);
    if (!dir) GTEST_SKIP() << "runs only as the child of SaveCrashLoop";
    platform::World world(platform::WorldConfig{.dataDir = dir, .logToStderr = false});
    TavoroSaveManager::Init();
    if (TavoroSaveManager::LoadReport().needsNotice()) {
        say(("bad " + TavoroSaveManager::LoadReport().reason).c_str());
        std::_Exit(3);
    }
    int k = TavoroSaveManager::SaveData().solved_count;
    say("ready");
    for (;;) {
        TavoroSaveManager::SaveData() = crashState(++k);
        if (!TavoroSaveManager::Save()) {
            say("save failed");
            std::_Exit(4);
        }
    }
}

TEST(SaveCrashLoop, AKilledSaveLeavesAWholeFileOfOneState) {
    platform::HeadlessWorld h; // only for its temporary folder: the parent never takes the lock
    const auto file = h.dataDir() / "savedata.json";
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    int last = 0, killedMidRun = 0, killedMidWrite = 0;
    constexpr int kKills = 500;
    for (int i = 0; i < kKills; ++i) {
        SCOPED_TRACE("kill " + std::to_string(i));
        ChildProcess child("SaveCrashLoopChild.SavesUntilKilled", kChildDirVar, h.dataDir().string());
        ASSERT_TRUE(child.started());
        ASSERT_EQ(child.readMessage(), "ready") << "the child read the file the last one left";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        child.kill();

        // A temporary left behind means the kill landed inside a save.
        if (std::filesystem::exists(h.dataDir() / "savedata.json.tmp")) ++killedMidWrite;
        auto bytes = readBytes(file);
        if (!bytes) {
            ASSERT_EQ(last, 0) << "once written, the file is never missing";
            continue;
        }
        Json json = Json::parse(*bytes, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "torn file of " << bytes->size() << " bytes";
        SaveJsonReader reader;
        TavoroSaveData loaded;
        fromJson(json, loaded, reader);
        ASSERT_TRUE(reader.ok()) << reader.error();
        ASSERT_TRUE(reader.repairs().empty());
        const int k = loaded.solved_count;
        ASSERT_TRUE(loaded == crashState(k)) << "state " << k;
        ASSERT_GE(k, last) << "the file never goes back to an older state";
        if (k > last) ++killedMidRun;
        last = k;
    }
    // The children really saved, and kills landed both between and inside saves. How
    // many depends on how fast this machine's disk flushes (a sanitizer build or a slow
    // disk saves far less often), so the bounds only say the loop was exercised.
    EXPECT_GT(last, kKills / 10);
    EXPECT_GT(killedMidRun, kKills / 10);
    EXPECT_GT(killedMidWrite, kKills / 20);
    std::printf("%d kills, %d in a run of saves, %d inside a save; %d states written\n", kKills, killedMidRun,
                killedMidWrite, last);
    for (const std::string& name : filesIn(h.dataDir()))
        EXPECT_EQ(name.find("unreadable"), std::string::npos) << name;
}

TEST(SaveLockChild, HoldsTheLockUntilKilled) {
    const char* dir = std::getenv(kChildDirVar);
    if (!dir) GTEST_SKIP() << "runs only as the child of OneRunningGame";
    platform::InstanceLock lock;
    say(lock.acquire(std::string(dir) + "/tavoro.lock") == platform::InstanceLock::Result::Acquired ? "locked"
                                                                                                    : "not locked");
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST(OneRunningGame, TheLockIsExclusiveAndFreedOnRelease) {
    platform::HeadlessWorld h;
    const std::string path = (h.dataDir() / "tavoro.lock").string();
    platform::InstanceLock a, b;
    EXPECT_EQ(a.acquire(path), platform::InstanceLock::Result::Acquired);
    EXPECT_EQ(a.acquire(path), platform::InstanceLock::Result::Acquired) << "taking it again is harmless";
    EXPECT_EQ(b.acquire(path), platform::InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(b.held());
    a.release();
    EXPECT_EQ(b.acquire(path), platform::InstanceLock::Result::Acquired);
    EXPECT_EQ(a.acquire("/nonexistent-tavoro-folder/tavoro.lock"), platform::InstanceLock::Result::Failed);
    EXPECT_EQ(a.error(), ENOENT);
}

TEST(OneRunningGame, ASecondCopyLeavesTheFileAloneAndACrashedOneFreesIt) {
    platform::HeadlessWorld h;
    const std::string original = R"({"coin": 4321})";
    writeBytes(h.dataDir() / "savedata.json", original);

    ChildProcess other("SaveLockChild.HoldsTheLockUntilKilled", kChildDirVar, h.dataDir().string());
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.readMessage(), "locked");

    EXPECT_TRUE(TavoroSaveManager::Init());
    const SaveLoadReport& report = TavoroSaveManager::LoadReport();
    EXPECT_TRUE(report.alreadyRunning);
    EXPECT_TRUE(report.savingBlocked);
    EXPECT_TRUE(report.needsNotice());
    EXPECT_TRUE(h.logContains("The game is already running"));
    EXPECT_FALSE(h.logContains("Load SaveData"));
    TavoroSaveManager::SaveData().coin = 1;
    EXPECT_FALSE(TavoroSaveManager::Save());
    TavoroSaveManager::ResetAll();
    EXPECT_EQ(readBytes(h.dataDir() / "savedata.json"), original);
    EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));

    // The holder dies without cleaning up; the kernel drops its lock.
    other.kill();
    EXPECT_FALSE(TavoroSaveManager::Init());
    EXPECT_FALSE(TavoroSaveManager::LoadReport().needsNotice());
    EXPECT_EQ(TavoroSaveManager::SaveData().coin, 4321);
    EXPECT_TRUE(TavoroSaveManager::Save());
}

// Without the lock this copy cannot know it is alone: it reads the record but never
// writes, and says what is wrong and what to do.
TEST(OneRunningGame, WhenTheLockCannotBeTakenTheRunReadsButNeverWrites) {
    const std::string original = R"({"coin": 4321})";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage; // given the data folder
        bool readable;        // the record can still be read
        const char* says;     // part of the reason
    };
    const std::vector<Case> cases = {
        {"tavoro.lock is a folder", [](const std::filesystem::path& d) { std::filesystem::create_directory(d / "tavoro.lock"); },
         true, "it is a folder; remove it"},
        {"the data folder is a file",
         [](const std::filesystem::path& d) {
             std::filesystem::remove_all(d);
             writeBytes(d, "not a folder");
         },
         false, "is a file, not a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWorld h;
        writeBytes(h.dataDir() / "savedata.json", original);
        c.damage(h.dataDir());

        TavoroSaveManager::Init();
        const SaveLoadReport& report = TavoroSaveManager::LoadReport();
        EXPECT_TRUE(report.lockUnavailable);
        EXPECT_TRUE(report.savingBlocked);
        EXPECT_TRUE(report.needsNotice());
        EXPECT_FALSE(report.alreadyRunning);
        EXPECT_NE(report.reason.find(c.says), std::string::npos) << report.reason;
        EXPECT_NE(report.reason.find("does not save"), std::string::npos) << report.reason;
        if (c.readable) {
            EXPECT_EQ(TavoroSaveManager::SaveData().coin, 4321) << "the player sees their record";
        }
        TavoroSaveManager::SaveData().coin = 1;
        EXPECT_FALSE(TavoroSaveManager::Save());
        if (c.readable) {
            EXPECT_EQ(readBytes(h.dataDir() / "savedata.json"), original);
            EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));
        }
        if (!std::filesystem::is_directory(h.dataDir())) { // the harness removes its own folder
            std::filesystem::remove(h.dataDir());
            std::filesystem::create_directory(h.dataDir());
        }
    }
}

} // namespace
