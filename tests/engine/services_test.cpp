// The engine's services: random numbers, calendar, log, resources, main-thread queue.
#include "platform/engine/DataFolder.h"
#include "platform/engine/Harness.h"
#include "platform/resources/Png.h"
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace platform;

namespace {

// Checks the engine's services through their public calls: seeded random ranges, date arithmetic,
// the log and its file rotation, resource lookup, PNG coding, posts between threads and the data
// folder's path. Tests that need a clock, resources or frames build their own HeadlessWorld and
// move its time by hand. The log tests work in a temporary folder that they delete before and
// after, and they end the log's block before reading its file.
TEST(RandomSource, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 50; ++i) {
        sa.push_back(a.range(0, 1000));
        sb.push_back(b.range(0, 1000));
        sc.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    Random r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 5000; ++i) {
        // The integer range leaves out its upper end: 3 to 6 gives 3, 4 or 5, so 5 is the highest
        // value to look for. The float range below may return its upper end.
        int v = r.range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawLow |= v == 3;
        sawHigh |= v == 5;
        float f = r.range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty or reversed range returns its first argument instead of failing.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
}

TEST(CalendarTime, FormatParseAndMoveWithGameTime) {
    DateTime d{2026, 12, 31, 23, 59, 30};
    EXPECT_EQ(d.format("yyyy/MM/dd HH:mm:ss"), "2026/12/31 23:59:30");
    EXPECT_EQ(d.format("yyyyMMdd"), "20261231");
    EXPECT_EQ(DateTime::parse("2026/12/31 23:59:30", "yyyy/MM/dd HH:mm:ss"), d);
    // The text fits the pattern, but February has no 30th: parse returns nothing rather than
    // rolling over into March.
    EXPECT_EQ(DateTime::parse("2026/02/30", "yyyy/MM/dd"), std::nullopt);
    // MM and dd need two digits, so "1" and "3" do not match.
    EXPECT_EQ(DateTime::parse("2026/1/3", "yyyy/MM/dd"), std::nullopt);
    EXPECT_EQ(d.addSeconds(30), (DateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(DateTime::fromUnix(d.toUnix()), d);
    // dayNumber ignores the time of day: these moments are one second apart, yet a day apart by
    // number.
    EXPECT_EQ((DateTime{2027, 1, 1}).dayNumber() - (DateTime{2026, 12, 31, 23, 59, 59}).dayNumber(), 1);

    // 14:59 UTC plus 9 hours is 23:59 local. After 61 s UTC is 15:00:01 on the same day, while the
    // local date has become 2 March.
    HeadlessWorld h({.utc = {2026, 3, 1, 14, 59, 0}, .localOffsetSeconds = 9 * 3600});
    EXPECT_EQ(h->localNow(), (DateTime{2026, 3, 1, 23, 59, 0}));
    h.run(61);
    EXPECT_EQ(h->utcNow(), (DateTime{2026, 3, 1, 15, 0, 1}));
    EXPECT_EQ(h->localNow().date(), (DateTime{2026, 3, 2})); // crossed local midnight
    h.setUtc({2026, 3, 5, 0, 0, 0});
    EXPECT_EQ(h->utcNow(), (DateTime{2026, 3, 5, 0, 0, 0}));
}

TEST(DiagnosticLog, KeepsLinesForReadingBackAndWritesTheFile) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro-log-test";
    std::filesystem::remove_all(dir);
    {
        // The folder was just removed, so the world has to create it before it can write the log
        // there.
        World w({.dataDir = dir, .logToStderr = false, .logToFile = true});
        w.log().info("field size are not same.");
        w.log().error("boom");
        EXPECT_EQ(w.log().lines(), (std::vector<std::string>{"field size are not same.", "boom"}));
        EXPECT_EQ(platform::log().count("boom"), 1);
    }
    std::ifstream in(dir / "tavoro.log");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(all.find("field size are not same."), std::string::npos);
    // The file puts the level before the message, while lines() above returns the bare text.
    EXPECT_NE(all.find("error: boom"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// The log file never grows without bound: past its size it moves to NAME.1 (the older
// ones to NAME.2), the oldest goes, and a runaway line is cut.
TEST(DiagnosticLog, TheFileIsCappedAndRotated) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro-log-cap-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "tavoro.log";
    // A missing file counts as 0 bytes and would pass the upper limits below, so the check that .2
    // is above 0 is the one that shows two rotations happened.
    auto sizeOf = [](const std::filesystem::path& p) {
        return std::filesystem::exists(p) ? std::filesystem::file_size(p) : std::uintmax_t(0);
    };
    const Log::FileLimits limits{.maxBytes = 1000, .keepOld = 2, .maxLineBytes = 100};
    {
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.openFile(file, limits));
        // The texts alone add up to 10390 bytes, more than three files of 1000 can hold, so old
        // lines must be dropped.
        for (int i = 0; i < 500; ++i) log.info("line " + std::to_string(i) + " of the flood");
        // maxLineBytes keeps 100 of the 5000 bytes, and the note in the file counts the other
        // 4900.
        log.warning(std::string(5000, 'x')); // one huge line
        log.info("the last line");
    }
    EXPECT_LE(sizeOf(file), 1000u);
    EXPECT_LE(sizeOf(dir / "tavoro.log.1"), 1000u);
    EXPECT_LE(sizeOf(dir / "tavoro.log.2"), 1000u);
    EXPECT_GT(sizeOf(dir / "tavoro.log.2"), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "tavoro.log.3"));
    std::ifstream in(file);
    std::string newest((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(newest.find("the last line"), std::string::npos);
    EXPECT_NE(newest.find("4900 more bytes not written"), std::string::npos);
    EXPECT_EQ(newest.find(std::string(101, 'x')), std::string::npos);

    // A file already full when the game starts is rotated first, not appended to.
    {
        // The temporary stream closes at the end of this statement, so all 1501 bytes (1500 and
        // the newline) are written before openFile looks at the file.
        std::ofstream(file, std::ios::trunc) << std::string(1500, 'y') << "\n";
        Log log;
        log.setEcho(false);
        ASSERT_TRUE(log.openFile(file, limits));
        log.info("a new start");
    }
    EXPECT_LT(sizeOf(file), 100u);
    EXPECT_EQ(sizeOf(dir / "tavoro.log.1"), 1501u);
    std::filesystem::remove_all(dir);
}

TEST(ResourceLookup, TextsPicturesDefaultAndMissing) {
    HeadlessWorld h;
    auto assets = h.dataDir() / "assets";
    std::filesystem::create_directories(assets / "level_images");
    {
        std::ofstream(assets / "levels") << "1,a,b,c,5\n";
    }
    Picture pic(2, 2, Color::white());
    // One corner differs from the rest, so a picture that came back upside down or mirrored would
    // fail the pixel checks.
    pic.setPixel(0, 0, Color(1, 0, 0)); // bottom-left
    ASSERT_TRUE(writePng(pic, assets / "level_images/default.png"));
    Resources& r = h->resources();
    r.setAssetsDir(assets);

    EXPECT_EQ(r.text("levels"), "1,a,b,c,5\n");
    auto a = r.picture("level_images/default");
    auto b = r.picture("level_images/default.png");
    ASSERT_TRUE(a);
    // Compares pointers: the name with and without .png leads to the same picture object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->pixel(0, 0), Color(1, 0, 0));
    EXPECT_EQ(a->pixel(1, 1), Color::white());

    EXPECT_EQ(r.picture("level_images/999"), nullptr);
    EXPECT_EQ(r.picture("level_images/999"), nullptr);
    EXPECT_EQ(h->log().count("picture not found: level_images/999"), 1); // logged once
    EXPECT_FALSE(r.text("../secret"));
    r.addText("DailyBonus", "x");
    EXPECT_EQ(r.text("DailyBonus"), "x");
}

TEST(PngFiles, RoundTripIsExactAndDeterministic) {
    Picture pic(3, 2);
    // Times 255 these channels are 51, 102, 153 and 204, whole numbers that survive 8-bit storage.
    // All four differ, so swapped channels would show.
    pic.setPixel(2, 1, Color(0.2f, 0.4f, 0.6f, 0.8f));
    auto one = encodePng(pic), two = encodePng(pic);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(*one, *two);
    auto back = decodePng(*one);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, pic.rgba);
    std::vector<std::uint8_t> junk{1, 2, 3};
    std::string err;
    EXPECT_FALSE(decodePng(junk, &err));
    EXPECT_FALSE(err.empty());
}

// A PNG whose header claims a huge picture is refused from its header, before its
// pixels are allocated (a 60000 x 60000 RGBA picture is 14 GB and wraps 32 bits).
TEST(PngFiles, AHugeHeaderIsRefusedBeforeAllocating) {
    // Patches a valid 1 x 1 file to claim another size. The checksum must be renewed too, or the
    // decoder could refuse the file for that instead of its size.
    auto withSize = [](std::uint32_t w, std::uint32_t h) {
        auto bytes = *encodePng(Picture(1, 1, Color::white()));
        // IHDR's data starts at byte 16: width, height (big-endian), then its CRC at 29.
        auto put = [&](size_t at, std::uint32_t v) {
            for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = std::uint8_t(v >> (24 - 8 * k));
        };
        put(16, w);
        put(20, h);
        std::uint32_t crc = 0xFFFFFFFFu;
        // The CRC covers the chunk's type and data, bytes 12 to 28, but not the length before
        // them.
        for (size_t i = 12; i < 29; ++i) {
            crc ^= bytes[i];
            // The subtraction gives all ones when the low bit is set and zero otherwise, so the
            // polynomial is mixed in just for a set bit.
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        put(29, crc ^ 0xFFFFFFFFu);
        return bytes;
    };
    struct Case {
        std::uint32_t w, h;
    };
    // 30000 x 30000 x 4 is 3.6 billion, which still fits in 32 unsigned bits, so a test for
    // wrapping would not catch it. The 4097 cases are one past the limit on each side.
    for (Case c : {Case{60000, 60000}, Case{30000, 30000}, Case{4097, 1}, Case{1, 4097}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        std::string error;
        EXPECT_FALSE(decodePng(withSize(c.w, c.h), &error));
        EXPECT_NE(error.find("at most 4096 on a side"), std::string::npos) << error;
    }
    // The size check itself passes a side of 4096 (this one then fails on its 1-pixel data).
    std::string error;
    EXPECT_FALSE(decodePng(withSize(4096, 1), &error));
    EXPECT_EQ(error.find("at most 4096"), std::string::npos) << error;
}

TEST(MainThread, WorkPostedFromAWorkerRunsInTheNextFrameOnTheMainThread) {
    HeadlessWorld h;
    // A default id stands for no thread, so it shows that the posted work has not run yet.
    std::thread::id ranOn;
    std::thread worker([&] { h->mainThread().post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first guarantees that the post is queued before the frame, and that the worker is
    // done with its references to locals.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id{});
    h.frame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(DataFolderPath, OverrideThenXdgThenHome) {
    // An override is taken as it is, with no tavoro folder added.
    EXPECT_EQ(resolveDataDir(std::string("/tmp/x")), "/tmp/x");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(resolveDataDir(std::nullopt), "/xdg/tavoro");
    // XDG_DATA_HOME wins over HOME, so it must be gone before the fallback can be seen.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(resolveDataDir(std::nullopt), "/home/p/.local/share/tavoro");
}

} // namespace
