// Shared by the save tests: a headless world with the save manager initialised,
// byte-level file helpers, a record that exercises every field, and a stand-in for
// the file calls that fails a chosen one.
#pragma once

#include "board/TavoroLevel.h"
#include "platform/engine/Harness.h"
#include "platform/storage/FileOps.h"
#include "save/TavoroSaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace savetest {

inline std::optional<std::string> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file in the folder, by name.
inline std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A level whose answer grid is side x side.
inline TavoroLevel squareLevel(int stageNo, int side) {
    return TavoroLevel(stageNo, "pic" + std::to_string(stageNo), "", "", Grid<int>(side, side, 0),
                       "pic" + std::to_string(stageNo));
}

// A progress record with a recognisable pattern of marks.
inline TavoroProgressData patternedProgress(int stageNo, int side, int hearts) {
    TavoroProgressData p(squareLevel(stageNo, side), hearts);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c) p.field(r, c) = static_cast<Tavoro::CellStatus>((r * 7 + c * 3 + stageNo) % 3);
    return p;
}

// A record in which every field differs from its default.
inline TavoroSaveData busyRecord() {
    TavoroSaveData d;
    d.option.enable_audio = false;
    d.option.enable_vibration = false;
    d.option.enable_auto_fix = false;
    d.option.enable_dev_mode = true;
    d.option.level_group = 3;
    d.option.night_mode = 0.3f;
    d.option.text_size = kTextSizeLarge;
    d.option.enable_safe_palette = true;
    d.is_first_time = false;
    d.first_time_utc = "2026/01/01 12:00:00";
    d.solved_all_time_utc = "2026/02/03 04:05:06";
    d.past_daily_rewarded_day = "2026/01/05";
    d.ground_open_day = "2026/01/02 00:00:00";
    d.shown_buyable_badge_time = "2026/01/04 10:11:12";
    d.has_opened_museum = true;
    d.open_count = 63;
    d.solved_level = {{2, true}, {3, true}, {11, true}};
    d.progress_data = {{4, patternedProgress(4, 10, 2)}, {12, patternedProgress(12, 5, 1)}};
    d.purchased_level = {{"cat", true}, {"\xE7\x8C\xAB", false}, {"dog", true}};
    d.solved_log = {2, 3, 11, 3};
    d.solved_count = 4;
    d.solved_bonus_count = 1;
    d.museum_put = {"cat", "", "dog"};
    d.current_random_level = 11;
    d.coin = 12345;
    d.count_reward_watch = 5;
    d.count_reward_tap = 6;
    d.count_inter_watch = 7;
    d.ad_score = 17;
    d.remoteconfig_intitialized = true;
    return d;
}

// A headless world whose data folder the test fills before calling Init.
class SaveWorld : public ::testing::Test {
  protected:
    platform::HeadlessWorld h;
    std::filesystem::path savePath() const { return h.dataDir() / "savedata.json"; }
    bool logHas(std::string_view s) const { return h.logContains(s); }
};

// Stands in for the file calls and fails the n-th call of one kind (or every call
// of that kind from the n-th on) with a chosen errno; everything else goes to the
// system.
class FaultyFileOps : public platform::FileOps {
  public:
    enum class Call { Open, Read, Write, Flush, Close, Rename };

    void failAt(Call call, int error, int nth = 1, bool persistent = false) {
        call_ = call;
        error_ = error;
        nth_ = nth;
        persistent_ = persistent;
        seen_ = 0;
        armed_ = true;
    }
    void disarm() { armed_ = false; }
    int failures() const { return failures_; }

    int open(const std::string& path, int flags, int mode, int& fd) override {
        // Reading is not under test; only opens for writing are counted.
        if ((flags & (O_WRONLY | O_RDWR)) && hit(Call::Open)) return error_;
        return FileOps::open(path, flags, mode, fd);
    }
    int read(int fd, void* buffer, std::size_t size, std::size_t& got) override {
        if (hit(Call::Read)) {
            got = 0;
            return error_;
        }
        return FileOps::read(fd, buffer, size, got);
    }
    int write(int fd, const void* data, std::size_t size, std::size_t& written) override {
        if (hit(Call::Write)) {
            // A failing disk often takes part of the data first.
            std::size_t part = 0;
            FileOps::write(fd, data, size / 2, part);
            written = 0;
            return error_;
        }
        // Short writes: the writer must loop until everything is down.
        return FileOps::write(fd, data, size > 1024 ? 1024 : size, written);
    }
    int flush(int fd) override { return hit(Call::Flush) ? error_ : FileOps::flush(fd); }
    int close(int fd) override {
        if (hit(Call::Close)) {
            FileOps::close(fd); // the descriptor is gone even when close reports an error
            return error_;
        }
        return FileOps::close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        return hit(Call::Rename) ? error_ : FileOps::rename(from, to);
    }

  private:
    bool hit(Call c) {
        if (!armed_ || c != call_) return false;
        ++seen_;
        bool fail = persistent_ ? seen_ >= nth_ : seen_ == nth_;
        if (fail) ++failures_;
        return fail;
    }
    Call call_ = Call::Open;
    int error_ = 0;
    int nth_ = 1;
    int seen_ = 0;
    int failures_ = 0;
    bool persistent_ = false;
    bool armed_ = false;
};

} // namespace savetest
