// Saves that fail part-way (disk full, I/O error) at each of the file calls, once
// and persistently: the file on disk stays byte-identical, no temporary is left,
// the record in memory is untouched, the log says so, Save returns false, and the
// next clean save writes everything.
#include "SaveTestSupport.h"

#include "platform/storage/AtomicFile.h"

#include <cstring>

using namespace savetest;
using Call = FaultyFileOps::Call;

namespace {

struct FaultCase {
    Call call;
    int nth;   // which call of that kind fails first
    int error;
    bool persistent;
};

std::string callName(Call c) {
    switch (c) {
    case Call::Open: return "open";
    case Call::Read: return "read";
    case Call::Write: return "write";
    case Call::Flush: return "flush";
    case Call::Close: return "close";
    case Call::Rename: return "rename";
    }
    return "?";
}

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info) {
    const FaultCase& c = info.param;
    return callName(c.call) + std::to_string(c.nth) + "_" + (c.error == ENOSPC ? "ENOSPC" : "EIO") +
           (c.persistent ? "_persistent" : "_once");
}

std::vector<FaultCase> allCases() {
    std::vector<FaultCase> cases;
    for (int error : {ENOSPC, EIO})
        for (bool persistent : {false, true}) {
            for (Call call : {Call::Open, Call::Flush, Call::Close, Call::Rename})
                cases.push_back({call, 1, error, persistent});
            // The stand-in writes at most 1 KiB a call, so a save takes a dozen writes.
            for (int nth : {1, 2, 7}) cases.push_back({Call::Write, nth, error, persistent});
        }
    return cases;
}

class FailedWrite : public SaveWorld, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FailedWrite, OldFileSurvivesAndTheNextSaveIsComplete) {
    const FaultCase c = GetParam();
    TavoroSaveManager::Init();
    TavoroSaveManager::SaveData() = busyRecord();
    ASSERT_TRUE(TavoroSaveManager::Save());
    const std::string before = *readBytes(savePath());

    // A change the failing save must not lose.
    TavoroSaveData& d = TavoroSaveManager::SaveData();
    d.coin = 999;
    d.progress_data[30] = patternedProgress(30, 15, 2);
    d.solved_log.assign(100, 7);
    const TavoroSaveData changed = d;

    FaultyFileOps faulty;
    faulty.failAt(c.call, c.error, c.nth, c.persistent);
    {
        platform::ScopedFileOps use(faulty);
        for (int attempt = 0; attempt < (c.persistent ? 3 : 1); ++attempt) {
            SCOPED_TRACE(attempt);
            EXPECT_FALSE(TavoroSaveManager::Save()) << "a failed save is never reported as done";
            EXPECT_EQ(*readBytes(savePath()), before);
            EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));
            EXPECT_TRUE(TavoroSaveManager::SaveData() == changed);
        }
        EXPECT_EQ(h->log().count("Save SaveData failed: " + callName(c.call) + ": " + std::strerror(c.error)),
                  c.persistent ? 3 : 1);
    }
    EXPECT_GE(faulty.failures(), 1);

    // Once the disk is well again the whole record goes down.
    ASSERT_TRUE(TavoroSaveManager::Save());
    EXPECT_EQ(filesIn(h.dataDir()), (std::vector<std::string>{"savedata.json", "tavoro.lock"}));
    EXPECT_FALSE(TavoroSaveManager::Init());
    EXPECT_TRUE(TavoroSaveManager::SaveData() == changed);
}

INSTANTIATE_TEST_SUITE_P(EachCall, FailedWrite, ::testing::ValuesIn(allCases()), caseName);

// The replace on its own, with every flush policy: what reaches the disk is all or nothing.
TEST(AtomicReplace, EveryPolicyReplacesWholeAndFailsClean) {
    platform::HeadlessWorld h;
    const std::string target = (h.dataDir() / "file.json").string();
    for (auto policy : {platform::FlushPolicy::None, platform::FlushPolicy::File, platform::FlushPolicy::FileAndFolder}) {
        SCOPED_TRACE(int(policy));
        ASSERT_TRUE(platform::replaceFile(target, "old", policy).ok());
        EXPECT_EQ(readBytes(target), "old");
        std::string big(100000, 'x');
        ASSERT_TRUE(platform::replaceFile(target, big, policy).ok());
        EXPECT_EQ(readBytes(target), big);

        FaultyFileOps faulty;
        faulty.failAt(Call::Write, ENOSPC, 3);
        platform::ScopedFileOps use(faulty);
        platform::WriteOutcome out = platform::replaceFile(target, std::string(50000, 'y'), policy);
        EXPECT_FALSE(out.ok());
        EXPECT_STREQ(out.step, "write");
        EXPECT_EQ(out.error, ENOSPC);
        EXPECT_EQ(readBytes(target), big);
        EXPECT_FALSE(std::filesystem::exists(platform::temporaryPathFor(target)));
    }
}

TEST(AtomicReplace, AFolderThatIsGoneFailsAtOpen) {
    platform::WriteOutcome out = platform::replaceFile("/nonexistent-tavoro-folder/savedata.json", "x",
                                                       platform::FlushPolicy::File);
    EXPECT_FALSE(out.ok());
    EXPECT_STREQ(out.step, "open");
    EXPECT_EQ(out.error, ENOENT);
    EXPECT_EQ(out.describe(), std::string("open: ") + std::strerror(ENOENT));
}

// A folder that cannot be written (read-only, not ours): the temporary is never made,
// so the message is the open's alone and the save names the fix.
TEST(AtomicReplace, AFolderThatCannotBeWrittenSaysSoAndNothingElse) {
    struct ReadOnlyFolder : platform::FileOps {
        int open(const std::string& path, int flags, int mode, int& fd) override {
            if (flags & (O_WRONLY | O_RDWR)) return EACCES;
            return FileOps::open(path, flags, mode, fd);
        }
        int unlink(const std::string&) override { return EACCES; }
    } readOnly;
    platform::HeadlessWorld h;
    TavoroSaveManager::Init();
    platform::ScopedFileOps use(readOnly);
    platform::WriteOutcome out = platform::replaceFile((h.dataDir() / "savedata.json").string(), "x",
                                                       platform::FlushPolicy::File);
    EXPECT_EQ(out.describe(), std::string("open: ") + std::strerror(EACCES));
    EXPECT_FALSE(out.temporaryLeft);
    EXPECT_FALSE(TavoroSaveManager::Save());
    EXPECT_TRUE(h.logContains("the data folder cannot be written; make it writable"));
    EXPECT_FALSE(h.logContains("could not be removed"));
}

} // namespace
