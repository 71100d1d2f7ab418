// Every file of the committed fuzz corpus through its harness, so each run of the
// suite covers what fuzzing found (and the real files it started from).
#include "Harnesses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::filesystem::path corpusDir() { return std::filesystem::path(TAVORO_SOURCE_DIR) / "tests/fuzz/corpus"; }

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FuzzCorpus, EveryHarnessHasSeedsAndEverySeedKeepsItsPromises) {
    for (const fuzz::Entry& e : fuzz::harnesses()) {
        SCOPED_TRACE(e.name);
        const auto dir = corpusDir() / e.name;
        ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
        int files = 0;
        for (const auto& f : std::filesystem::directory_iterator(dir)) {
            if (!f.is_regular_file()) continue;
            ++files;
            try {
                e.run(bytesOf(f.path()));
            } catch (const fuzz::Broken& broken) {
                ADD_FAILURE() << f.path().filename() << ": " << broken.what();
            }
        }
        EXPECT_GE(files, 3) << "seeded from real files";
    }
}

// Inputs the format takes but the game refuses or repairs are no broken promise: the
// harnesses pass them quietly (a harness that threw on them would drown the fuzzer's
// real finds).
TEST(FuzzCorpus, InputsTheGameRefusesOrRepairsPassQuietly) {
    // A side the board cannot draw, read by the format and refused by the game's
    // limits; a negative balance and a night past 1, repaired on reading; a bonus price
    // at the int limit; a PNG signature alone.
    EXPECT_NO_THROW(fuzz::levelCatalogue("1,a,b,c,3\n1,1,1\n1,1,1\n1,1,1\n"));
    EXPECT_NO_THROW(fuzz::saveFile(R"({"coin": -5, "option": {"night_mode": 1e30}})"));
    EXPECT_NO_THROW(fuzz::dailyBonusRules("h\n1,k,a,b,t,3,2147483647,1,2,3\n"));
    EXPECT_NO_THROW(fuzz::pngPicture("\x89PNG\r\n\x1a\n"));
}

} // namespace
