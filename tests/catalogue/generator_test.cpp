// The level generator: art files it refuses and why, the order it gives, the rules
// it derives, and output that is the same byte for byte on every run.
#include "levelgen/Catalogue.h"
#include "levelgen/Checks.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are, which the byte-for-byte comparisons below depend on.
// A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the parent folders first, because a stream does not. An existing file is replaced, which
// the error cases use to spoil one file of the small art folder. The temporary stream closes at
// the end of its statement, so the text is on disk when the function returns.
void writeAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A folder of its own under the system's temporary folder, removed afterwards.
struct TempDir {
    fs::path path;
    explicit TempDir(const std::string& name) {
        // The name keeps the folders of one process apart, and the process id keeps test processes
        // running at the same time apart.
        path = fs::temp_directory_path() / ("tavoro_catalogue_" + name + "_" + std::to_string(::getpid()));
        // A run that was killed never reached the destructor, and its process id can come round
        // again, so leftovers are cleared before the folder is made.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Builds the text of an art file from rows that use '.', 'a' and 'b'. 'a' and 'b' are both filled
// and differ only in colour. The Japanese title is derived from the English one, so distinct
// English titles give distinct Japanese ones.
std::string art(const std::string& en, const std::string& theme, const std::vector<std::string>& rows,
                bool first = false) {
    std::string text = "title_jp: " + en + "の絵\ntitle_en: " + en + "\ntheme: " + theme + "\n";
    if (first) text += "order: first\n";
    // Only the colours the picture uses: an unused palette entry is refused.
    auto uses = [&](char key) {
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.find(key) != r.npos; });
    };
    text += "palette:\n";
    if (uses('.')) text += "  . ffffff empty\n";
    if (uses('a')) text += "  a 102030 filled\n";
    if (uses('b')) text += "  b 808890 filled\n";
    text += "picture:\n";
    for (auto& r : rows)
        text += "  " + r + "\n";
    return text;
}

// Top row first. The 'b' in the bottom row is a second filled colour, so the tests can tell a
// cell's colour from its filled state: in the answer it is filled just like an 'a'.
const std::vector<std::string> kLesson = {"aaaaa", "aaaa.", "aa.aa", "aaa.a", "..b.."};

// A small art folder: the lesson, two more 5x5 levels, three 10x10 levels, a bonus level.
void writeSmallArt(const fs::path& dir) {
    // The file stems matter: combos.txt names levels by stem, and the tests look for them in the
    // level order and the error messages.
    writeAll(dir / "levels/lesson.txt", art("Lesson", "shapes", kLesson, true));
    writeAll(dir / "levels/full.txt", art("Full", "shapes", {"aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa"}));
    writeAll(dir / "levels/star.txt", art("Star", "shapes", {"..a..", "aaaaa", ".aaa.", ".a.a.", "a...a"}));
    std::vector<std::string> big(10, "aaaaaaaaaa");
    auto frame = big;
    for (int r = 1; r < 9; ++r)
        frame[r] = "a........a";
    // The frame fills 36 of 100 cells, the stripes 50 and the heart 62, so all three stay under
    // the 75 % limit that the blob case runs into.
    writeAll(dir / "levels/block.txt", art("Block", "big", frame));
    auto stripes = big;
    for (int r = 1; r < 10; r += 2)
        stripes[r] = "..........";
    writeAll(dir / "levels/stripes.txt", art("Stripes", "big", stripes));
    std::vector<std::string> heart = {".aa....aa.", "aaaa..aaaa", "aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaaaaa",
                                      ".aaaaaaaa.", "..aaaaaa..", "...aaaa...", "....aa....", ".........."};
    writeAll(dir / "levels/heart.txt", art("Heart", "big", heart));
    // The theme "extra" has no line in themes.txt, yet the folder builds, so a bonus level's theme
    // needs no rule.
    writeAll(dir / "bonus/plus.txt", art("Plus", "extra", {"..a..", "..a..", "aaaaa", "..a..", "..a.."}));
    writeAll(dir / "default.txt", "palette:\n  . eeeeee empty\n  q 888888 filled\npicture:\n  q.\n  .q\n");
    // Each theme has three main levels: lesson, full and star for shapes, and block, stripes and
    // heart for big. With the one line in combos.txt this gives three rules.
    writeAll(dir / "themes.txt",
             "# tag | price | jp | en\nshapes | 100 | かたち | Shapes\nbig | 120 | 大きな絵 | Big Ones\n");
    writeAll(dir / "combos.txt", "まぜこぜ | Mixed | 150 | star block heart\n");
}

} // namespace

TEST(ArtFile, RefusesMalformedFilesNamingFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string head = "title_jp: り\ntitle_en: A\ntheme: t\n";
    const Case cases[] = {
        {"unknown key", "colour: red\n", "x.txt:1: unknown key \"colour\""},
        {"bad palette line", head + "palette:\n  r red filled\n", "x.txt:5: expected a palette line"},
        {"colour given twice", head + "palette:\n  r ff0000 filled\n  r 00ff00 empty\n",
         "x.txt:6: palette character 'r' given twice"},
        {"character not in the palette", head + "palette:\n  r ff0000 filled\npicture:\n  rz\n  rr\n",
         "x.txt:7: character 'z' is not in the palette"},
        {"ragged rows", head + "palette:\n  r ff0000 filled\npicture:\n  rr\n  r\n",
         "x.txt:8: expected 2 cells, found 1"},
        {"not square", head + "palette:\n  r ff0000 filled\npicture:\n  rrr\n  rrr\n",
         "x.txt:6: the picture must be square"},
        {"no picture", head + "palette:\n  r ff0000 filled\n", "expected a \"picture:\" section"},
        {"comma in a title",
         "title_jp: り,ん\ntitle_en: A\ntheme: t\npalette:\n  r ff0000 filled\npicture:\n  r\n",
         "title_jp and title_en must be given, without commas"},
        {"missing theme", "title_jp: り\ntitle_en: A\npalette:\n  r ff0000 filled\npicture:\n  r\n",
         "theme must be given"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        levelgen::ArtFile out;
        std::string error;
        EXPECT_FALSE(levelgen::parseArt(c.text, "x.txt", true, out, error));
        // The expected text is searched for within the error, so a case may give just the part
        // that matters to it.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ArtFile, ReadsPaletteTitlesAndPicture) {
    levelgen::ArtFile a;
    std::string error;
    ASSERT_TRUE(
        levelgen::parseArt(art("Lesson", "shapes", kLesson, true), "art/levels/lesson.txt", true, a, error))
        << error;
    // The stem comes from the path handed to parseArt, without folders and extension. The file
    // itself is not read here, since the text is passed in.
    EXPECT_EQ(a.stem, "lesson");
    EXPECT_EQ(a.titleJp, "Lessonの絵");
    EXPECT_TRUE(a.first);
    EXPECT_EQ(a.side, 5);
    // colourAt takes the row first, then the column, both from 0 and from the top. Row 4, column 2
    // is the 'b' of the lesson, and row 4, column 0 is a '.', so empty cells have a colour too.
    EXPECT_EQ(a.colourAt(4, 2), 0x808890u);
    EXPECT_EQ(a.colourAt(4, 0), 0xffffffu);
    EXPECT_EQ(solver::bitmapText(a.answer()), "#####\n####.\n##.##\n###.#\n..#..\n");
}

TEST(Generator, RefusesAmbiguousAndGuessingPicturesNamingTheCells) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string verdict, cells;
    };
    // In the 2x2 picture each row and column has clue 1, so either diagonal fits and all four
    // cells differ between the two solutions. Cells are named from 1, so r1c1 is the top left one.
    // The 4x4 picture has a single solution, but looking at one line at a time does not reach it.
    const Case cases[] = {
        {"two solutions", {"a.", ".a"}, "ambiguous", "r1c1 r1c2 r2c1 r2c2"},
        {"only by guessing", {".a..", "...a", "..aa", ".a.."}, "needs guessing", "undecided: r1c2"},
        {"blank", {"..", ".."}, "no filled cell", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        levelgen::ArtFile a;
        std::string error;
        // The parser accepts these pictures, as their text is well formed. Refusing them is up to
        // checkLevel, which returns its finding as a message.
        ASSERT_TRUE(levelgen::parseArt(art("X", "t", c.rows), "art/levels/bad.txt", true, a, error)) << error;
        solver::SolveResult solved;
        auto message = levelgen::checkLevel(a, solved);
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path of the art file.
        EXPECT_EQ(message.rfind("art/levels/bad.txt: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.verdict), std::string::npos) << message;
        EXPECT_NE(message.find(c.cells), std::string::npos) << message;
    }
}

TEST(Generator, OrdersByDifficultyWithTheLessonFirst) {
    TempDir dir("order");
    writeSmallArt(dir.path);
    levelgen::Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(levelgen::buildCatalogue(dir.path, cat, errors)) << (errors.empty() ? "" : errors.front());
    std::vector<std::string> order;
    for (auto& l : cat.levels)
        order.push_back(l.art.stem);
    // The lesson first although the full board is easier; 5x5 before 10x10; then by rating.
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "lesson");
    EXPECT_EQ(order[1], "full");
    // Compared as a set, because which of the three is easiest depends on the rating. The two
    // score checks below then require that the order follows it.
    EXPECT_EQ(order[2], "star");
    // The three 10x10 levels, easiest first.
    EXPECT_EQ(std::set<std::string>(order.begin() + 3, order.end()), (std::set<std::string>{"block", "heart", "stripes"}));
    EXPECT_LE(cat.levels[3].difficulty.score, cat.levels[4].difficulty.score);
    EXPECT_LE(cat.levels[4].difficulty.score, cat.levels[5].difficulty.score);
    // The picture is named after the level's number, padded to three digits. Index 3 is the fourth
    // level, hence 004.
    EXPECT_EQ(cat.levels[3].picture, "004.png");
    ASSERT_EQ(cat.bonus.size(), 1u);
    // Bonus levels are numbered from 10001, apart from the main levels that count from 1.
    EXPECT_EQ(cat.bonus[0].number, 10001);
    EXPECT_EQ(cat.bonus[0].picture, "10001.png");

    ASSERT_EQ(cat.rules.size(), 3u);
    // The numbers in a rule are level numbers, not file names: lesson, full and star were placed
    // 1, 2 and 3 by the ordering checked above.
    EXPECT_EQ(cat.rules[0].numbers, (std::vector<int>{1, 2, 3}));
    // The two theme rules come first, so the rule from combos.txt is the third.
    EXPECT_EQ(cat.rules[2].kind, "cross");
    auto text = levelgen::dailyBonusText(cat.rules);
    // Cuts out the second line together with its line break: it starts one past the first '\n',
    // and the distance between the two breaks is its length including the second. The 3 before the
    // price is the count of numbers at the end.
    EXPECT_EQ(text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n')),
              "1,theme,かたち,Shapes,shapes,3,100,1,2,3\n");
    // The grid is written top row first, so the lesson's "aaaa." becomes 1,1,1,1,0, and the 'b' in
    // the last row becomes a plain 1.
    EXPECT_EQ(levelgen::levelsText({cat.levels[0]}),
              "1,001.png,Lessonの絵,Lesson,5\n1,1,1,1,1\n1,1,1,1,0\n1,1,0,1,1\n1,1,1,0,1\n0,0,1,0,0\n");
}

TEST(Generator, ReportsEveryProblemInTheArtFolder) {
    struct Case {
        const char* name;
        // Changes a freshly written small art folder, which builds without errors as it stands, so
        // that the expected message comes from this change.
        std::function<void(const fs::path&)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"an ambiguous level",
         [](const fs::path& d) {
             // The two filled cells lie on a diagonal, and the other diagonal of the same 2x2
             // corner has the same clues.
             writeAll(d / "levels/amb.txt", art("Amb", "big", {"a....", ".a...", ".....", ".....", "....."}));
         },
         "amb.txt: ambiguous"},
        {"no lesson", [](const fs::path& d) { fs::remove(d / "levels/lesson.txt"); },
         "exactly one level must say \"order: first\""},
        {"a wrong lesson",
         [](const fs::path& d) {
             // Still marked as first, but with a full grid: the mark alone is not enough, the
             // picture must be the lesson's own.
             writeAll(d / "levels/lesson.txt",
                      art("Lesson", "shapes", {"aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa"}, true));
         },
         "lesson.txt: \"order: first\" is the lesson level"},
        {"a theme without a rule",
         [](const fs::path& d) {
             writeAll(d / "levels/odd.txt", art("Odd", "odd", {"aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa"}));
         },
         "theme \"odd\" is not in"},
        {"a size the board has no frames for",
         [](const fs::path& d) {
             // Written to the bonus folder, so the size rule is shown to hold for bonus levels as
             // well.
             writeAll(d / "bonus/small.txt", art("Small", "big", {"aaa", "aaa", "aaa"}));
         },
         "small.txt: a level is 5x5 or 10x10, this one is 3x3"},
        {"a theme too small for a rule",
         [](const fs::path& d) {
             // Replaces the whole list. The tag "none" is used by no level, so its rule would have
             // no artworks to name.
             writeAll(d / "themes.txt", "shapes | 100 | a | b\nbig | 1 | c | d\nnone | 5 | e | f\n");
         },
         "theme \"none\" has 0 levels"},
        {"a cross rule naming no level",
         [](const fs::path& d) { writeAll(d / "combos.txt", "a | b | 150 | star block ghost\n"); },
         "\"ghost\" is no level of the main catalogue"},
        {"a near copy: the same grid turned",
         [](const fs::path& d) {
             // The star's rows in reverse order. The star is the same from left and right, so
             // turning it upside down this way equals a half turn, which is the name the message
             // gives it.
             writeAll(d / "levels/star2.txt", art("Star Two", "shapes", {"a...a", ".a.a.", ".aaa.", "aaaaa", "..a.."}));
         },
         "star2.txt: one puzzle twice, the grids differ in 0 cells with the second turned 180°"},
        {"a near copy: the lesson mirrored",
         [](const fs::path& d) {
             // Each row of the lesson read backwards. It is not marked as first, so the count of
             // first levels stays at one.
             writeAll(d / "levels/mirror.txt", art("Mirror", "shapes", {"aaaaa", ".aaaa", "aa.aa", "a.aaa", "..b.."}));
         },
         "mirror.txt: one puzzle twice, the grids differ in 0 cells with the second mirrored ("},
        {"a near copy in the bonus, one cell apart",
         [](const fs::path& d) {
             // Rebuilds the frame of block.txt with one extra filled cell in the second row. The
             // match shows that bonus levels are compared with the main ones, and that grids need
             // not be identical to count as copies.
             std::vector<std::string> rows(10, "a........a");
             rows[0] = rows[9] = "aaaaaaaaaa";
             rows[1] = "aa.......a";
             writeAll(d / "bonus/frame.txt", art("Frame", "extra", rows));
         },
         "block.txt and "},
        {"a blob",
         [](const fs::path& d) {
             // All 100 cells are filled. The 5x5 full board in the small art folder is just as
             // full and is accepted, so the limit does not apply to that size.
             writeAll(d / "levels/blob.txt", art("Blob", "big", std::vector<std::string>(10, "aaaaaaaaaa")));
         },
         "blob.txt: 100 % of the cells are filled, a blob (at most 75 %"},
        {"an allow-list longer than one in ten",
         [](const fs::path& d) { writeAll(d / "full_pictures.txt", "# full ones\nheart\n"); },
         "1 pictures allowed to be full, at most one in ten of the 3 10x10 levels"},
        {"an allow-list naming no level",
         [](const fs::path& d) { writeAll(d / "full_pictures.txt", "star\n"); },
         "\"star\" is no 10x10 level"},
        {"a reveal whose outline vanishes",
         [](const fs::path& d) {
             // The near-white shape has 20 outline edges: 8 against the four empty corner cells
             // and 12, three on each side, along the border of the picture. The border therefore
             // counts as outline. The dark cell in the middle touches no empty cell and does not
             // help.
             writeAll(d / "levels/pale.txt", "title_jp: しろ\ntitle_en: Pale\ntheme: shapes\npalette:\n"
                                             "  . fff8e1 empty\n  p fafafa filled\n  k 212121 filled\npicture:\n"
                                             "  .ppp.\n  ppppp\n  ppkpp\n  ppppp\n  .ppp.\n");
         },
         "pale.txt: the reveal hides its outline, 20 of 20 outline edges (100 %) join colours closer than CIEDE2000 15"},
        {"a palette entry no cell uses",
         [](const fs::path& d) {
             // One unused entry is filled and the other empty, and both are reported, in the order
             // the palette gives them: z before y.
             writeAll(d / "levels/spare.txt", "title_jp: あまり\ntitle_en: Spare\ntheme: shapes\npalette:\n"
                                              "  . ffffff empty\n  a 102030 filled\n  z e53935 filled\n  y 00ff00 empty\npicture:\n"
                                              "  a.a.a\n  .....\n  aaaaa\n  .....\n  aa.aa\n");
         },
         "spare.txt: palette entries no cell uses: zy"},
        {"a colour rule with too few pictures",
         [](const fs::path& d) { writeAll(d / "combos.txt", "むらさき | Purple Things | 150 | colour purple\n"); },
         "only 0 pictures are mostly purple"},
        {"a malformed rule line",
         [](const fs::path& d) { writeAll(d / "combos.txt", "a | b | lots | star\n"); },
         "combos.txt:1: expected"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same folder name serves each case, because the destructor removes the folder at the
        // end of each pass. No case sees the changes of another.
        TempDir dir("errors");
        writeSmallArt(dir.path);
        c.spoil(dir.path);
        levelgen::Catalogue cat;
        std::vector<std::string> errors;
        EXPECT_FALSE(levelgen::buildCatalogue(dir.path, cat, errors));
        std::string all;
        // One change can cause several problems, so the messages are joined and the expected one
        // may stand anywhere among them.
        for (auto& e : errors)
            all += e + "\n";
        EXPECT_NE(all.find(c.message), std::string::npos) << all;
    }
}

TEST(Generator, AllowsAListedBlobAndDecidesColourRulesFromThePictures) {
    TempDir dir("allowed");
    writeSmallArt(dir.path);
    // Ten 10x10 levels make room for one full picture on the allow-list.
    for (int k = 0; k < 6; ++k) {
        // An L with its upright in column k, and a cross for the sixth.
        std::vector<std::string> rows(10, "..........");
        // The upright stays at column 4 or below. Column k mirrored is column 9 - k, so going on
        // to column 5 would repeat an earlier picture as a mirror image and be refused as a near
        // copy.
        for (auto& row : rows)
            row[std::size_t(k < 5 ? k : 4)] = 'a';
        // The bar is the bottom row for the first five pictures and row 4 for the sixth, where it
        // crosses the upright. Each picture fills 10 + 10 - 1 = 19 cells.
        rows[k < 5 ? 9 : 4] = "aaaaaaaaaa";
        writeAll(dir.path / ("levels/step" + std::to_string(k) + ".txt"), art("Step " + std::to_string(k), "big", rows));
    }
    writeAll(dir.path / "levels/blob.txt", art("Blob", "big", std::vector<std::string>(10, "aaaaaaaaaa")));
    // Block, stripes, heart, the six steps and the blob itself make ten, so one in ten allows
    // exactly this one entry.
    writeAll(dir.path / "full_pictures.txt", "blob\n");
    // Replaces the cross rule that lists its levels by name. These two give a colour instead, and
    // the generator picks the members from the pictures.
    writeAll(dir.path / "combos.txt", "くろ | Dark Things | 150 | colour black\nはい | Grey Things | 150 | colour grey\n");
    // Sixteen grey cells surround a single dark one, so the picture has to count as grey by its
    // main colour although it contains the other as well.
    writeAll(dir.path / "levels/grey.txt", "title_jp: はい\ntitle_en: Grey\ntheme: shapes\npalette:\n"
                                           "  . ffffff empty\n  g 808890 filled\n  a 102030 filled\npicture:\n"
                                           "  ggggg\n  g...g\n  g.a.g\n  g...g\n  ggggg\n");
    writeAll(dir.path / "levels/grey2.txt", "title_jp: はい2\ntitle_en: Grey Two\ntheme: shapes\npalette:\n"
                                            "  . ffffff empty\n  g 808890 filled\npicture:\n"
                                            "  ..g..\n  .ggg.\n  ggggg\n  .....\n  ggggg\n");
    writeAll(dir.path / "levels/grey3.txt", "title_jp: はい3\ntitle_en: Grey Three\ntheme: shapes\npalette:\n"
                                            "  . ffffff empty\n  g 808890 filled\npicture:\n"
                                            "  g.g.g\n  ggggg\n  .....\n  ggggg\n  g...g\n");
    levelgen::Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(levelgen::buildCatalogue(dir.path, cat, errors)) << (errors.empty() ? "" : errors.front());
    // Collects file stems by rule title. Rule numbers count from 1 while cat.levels is indexed
    // from 0, hence the n - 1. The theme rules are collected too and simply not looked at.
    std::map<std::string, std::vector<std::string>> members;
    for (auto& rule : cat.rules)
        for (int n : rule.numbers)
            members[rule.titleEn].push_back(cat.levels[std::size_t(n - 1)].art.stem);
    for (auto& [title, stems] : members)
        std::sort(stems.begin(), stems.end());
    // The lesson is in no colour rule; every other picture drawn mostly in 102030 is dark.
    EXPECT_EQ(members["Dark Things"],
              (std::vector<std::string>{"blob", "block", "full", "heart", "star", "step0", "step1", "step2", "step3",
                                        "step4", "step5", "stripes"}));
    EXPECT_EQ(members["Grey Things"], (std::vector<std::string>{"grey", "grey2", "grey3"}));
}

TEST(Colours, NamesAndClearDifferences) {
    struct Case {
        std::uint32_t rgb;
        const char* name;
    };
    // The samples are mostly not pure colours: 0xfafafa must still be white and 0x212121 black,
    // and two different shades must both be yellow.
    const Case names[] = {{0xe53935, "red"},   {0xf48fb1, "pink"},  {0xfdd835, "yellow"}, {0x7cb342, "green"},
                          {0x1e88e5, "blue"},  {0x795548, "brown"}, {0xfafafa, "white"},  {0x212121, "black"},
                          {0xfb8c00, "orange"}, {0x8e24aa, "purple"}, {0x9e9e9e, "grey"}, {0xffca28, "yellow"}};
    for (auto& c : names)
        EXPECT_EQ(levelgen::colourName(c.rgb), c.name) << std::hex << c.rgb;
    struct Pair {
        std::uint32_t a, b;
        // Whether the difference between the two colours reaches kClearDeltaE, the bound itself
        // included.
        bool clear;
    };
    const Pair pairs[] = {
        {0xfafafa, 0xfff8e1, false}, // white on cream: the vanishing fried egg
        {0xfffde7, 0xfff8e1, false},
        {0x66bb6a, 0xfff8e1, true},  // green on cream
        {0xe53935, 0xfff8e1, true},
        {0x000000, 0xffffff, true},
        {0x1e88e5, 0x1e88e5, false},
    };
    for (auto& p : pairs) {
        SCOPED_TRACE(std::to_string(p.a) + " " + std::to_string(p.b));
        EXPECT_EQ(levelgen::deltaE2000(p.a, p.b) >= levelgen::kClearDeltaE, p.clear);
        // The difference must not depend on which colour comes first. The small tolerance allows
        // for rounding.
        EXPECT_NEAR(levelgen::deltaE2000(p.a, p.b), levelgen::deltaE2000(p.b, p.a), 1e-9);
    }
    // Black and white are the two ends of the lightness scale, 0 and 100, which anchors the
    // measure to a known value.
    EXPECT_NEAR(levelgen::deltaE2000(0x000000, 0xffffff), 100.0, 0.5);
}

TEST(Generator, WritesTheSameBytesEveryRunAndDropsStalePictures) {
    TempDir a("run_a"), b("run_b");
    writeSmallArt(a.path / "art");
    levelgen::Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(levelgen::buildCatalogue(a.path / "art", cat, errors));
    // Placed before the catalogue is written. 099.png has the form of a level picture but no level
    // has that number, so writing must remove it, while title.png is not named by a number and
    // must stay.
    writeAll(b.path / "out/level_images/099.png", "left over from a larger catalogue");
    writeAll(b.path / "out/level_images/title.png", "someone else's picture");
    std::string error;
    ASSERT_TRUE(levelgen::writeCatalogue(cat, a.path / "out", error)) << error;
    // Built again from the art instead of reusing the first result, so that a difference arising
    // while reading or ordering would show up as well as one from writing.
    levelgen::Catalogue again;
    ASSERT_TRUE(levelgen::buildCatalogue(a.path / "art", again, errors));
    ASSERT_TRUE(levelgen::writeCatalogue(again, b.path / "out", error)) << error;
    EXPECT_FALSE(fs::exists(b.path / "out/level_images/099.png"));
    EXPECT_TRUE(fs::exists(b.path / "out/level_images/title.png"));
    fs::remove(b.path / "out/level_images/title.png");
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(a.path / "out")) {
        if (!e.is_regular_file()) continue;
        // Counted so that the loop cannot pass by finding too few files to compare.
        ++files;
        auto rel = fs::relative(e.path(), a.path / "out");
        SCOPED_TRACE(rel.string());
        EXPECT_EQ(readAll(e.path()), readAll(b.path / "out" / rel));
    }
    EXPECT_EQ(files, 3 + 6 + 1 + 1); // three texts, six levels, one bonus level, the default picture
}

// Fails when the art or the generator has changed but the build's assets still hold the earlier
// output.
TEST(Generator, TheBuildsAssetsMatchAFreshRunOverArt) {
    TempDir out("fresh");
    levelgen::Catalogue cat;
    std::vector<std::string> errors;
    ASSERT_TRUE(levelgen::buildCatalogue(fs::path(TAVORO_SOURCE_DIR) / "art", cat, errors))
        << (errors.empty() ? "" : errors.front());
    std::string error;
    ASSERT_TRUE(levelgen::writeCatalogue(cat, out.path, error)) << error;
    const fs::path assets = TAVORO_ASSETS_DIR;
    // Walks the fresh output, not the assets, because the assets folder may hold files the
    // generator does not write. An asset that is absent reads as empty and so differs from a fresh
    // file with content.
    for (auto& e : fs::recursive_directory_iterator(out.path)) {
        if (!e.is_regular_file()) continue;
        auto rel = fs::relative(e.path(), out.path);
        SCOPED_TRACE(rel.string());
        EXPECT_EQ(readAll(e.path()), readAll(assets / rel));
    }
}
