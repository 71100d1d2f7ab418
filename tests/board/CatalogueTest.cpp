// The catalogue reader: well-formed and malformed texts, and the flip that puts the
// bottom picture row at row 0.
#include "board/LevelCatalogue.h"

#include <gtest/gtest.h>

namespace {

// Seven lines holding a 3 x 3 and a 2 x 2 block. The second has extra header columns and a third
// value on its first grid line, which the reader has to ignore, and a 2, which it has to keep.
const char* kTwoLevels = "1,cat,ねこ,Cat,3\n"
                         "1,0,1\n"
                         "0,1,0\n"
                         "1,1,1\n"
                         "2,dog,いぬ,Dog,2,extra,columns\n"
                         "1,2,9\n"
                         "0,1\n";

// Expects LF text and swaps each line feed for the given ending, so the same levels can be read
// with different line breaks.
std::string withEnds(std::string text, const std::string& end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

TEST(Catalogue, ReadsWellFormedTexts) {
    struct Case {
        const char* name;
        std::string text;
        size_t levels;
    };
    const std::string base = kTwoLevels;
    const std::string noFinalBreak = base.substr(0, base.size() - 1);
    // A side length of 0 asks for no grid lines, so the line right after that header is read as
    // the next header and the text gives two levels.
    const Case cases[] = {
        {"LF", base, 2},
        {"CR LF", withEnds(base, "\r\n"), 2},
        {"CR", withEnds(base, "\r"), 2},
        {"no final line break", noFinalBreak, 2},
        {"CR LF, no final line break", withEnds(noFinalBreak, "\r\n"), 2},
        {"empty text", "", 0},
        {"blanks and signs in numbers", " +3 , p ,j,e, 2 \n 1 ,-1\n0,+1\n", 1},
        {"side length 0", "9,empty,,,0\n1,a,b,c,1\n1\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parseLevelCatalogue(c.text, "levels");
        // The message is only evaluated when the check fails, which is when there is an error to
        // dereference.
        ASSERT_TRUE(parsed.ok()) << parsed.error->message;
        EXPECT_EQ(parsed.levels.size(), c.levels);
    }
}

TEST(Catalogue, KeepsEveryFieldOfTheBlock) {
    auto parsed = parseLevelCatalogue(withEnds(kTwoLevels, "\r\n"), "levels");
    ASSERT_TRUE(parsed.ok());
    const TavoroLevel& a = parsed.levels[0];
    EXPECT_EQ(a.stageNo, 1);
    EXPECT_EQ(a.name, "cat");
    // The second header column fills both name and imageName.
    EXPECT_EQ(a.imageName, "cat");
    EXPECT_EQ(a.name_jp, "ねこ");
    EXPECT_EQ(a.name_en, "Cat");
    EXPECT_EQ(a.Width(), 3);
    EXPECT_EQ(a.Height(), 3);
    // The grid is stored line after line in text order, because reading alone does not flip it.
    EXPECT_EQ(a.field.values(), (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 1, 1}));
    EXPECT_FALSE(a.sprite);
    EXPECT_FALSE(a.isFlipped());
    const TavoroLevel& b = parsed.levels[1];
    EXPECT_EQ(b.stageNo, 2);
    EXPECT_EQ(b.name_en, "Dog");                                 // columns after the fifth are ignored
    EXPECT_EQ(b.field.values(), (std::vector<int>{1, 2, 0, 1})); // values past N ignored
    EXPECT_FALSE(b.isFilled(0, 1));                              // 2 is an empty cell
    // Text fields are not trimmed.
    auto spaced = parseLevelCatalogue(" +3 , p ,j,e, 2 \n 1 ,-1\n0,+1\n", "levels");
    ASSERT_TRUE(spaced.ok());
    EXPECT_EQ(spaced.levels[0].stageNo, 3);
    EXPECT_EQ(spaced.levels[0].name, " p ");
    // Numbers, unlike names, lose the blanks around them and may carry a sign; -1 is kept as it
    // is.
    EXPECT_EQ(spaced.levels[0].field.values(), (std::vector<int>{1, -1, 0, 1}));
}

TEST(Catalogue, MalformedTextsStopWithResourceLineAndExpectation) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"extra blank line at the end", std::string(kTwoLevels) + "\n",
         "levels:8: expected a level header, found a blank line"},
        {"blank line between blocks", "1,a,b,c,1\n1\n\n2,a,b,c,1\n1\n",
         "levels:3: expected a level header, found a blank line"},
        {"missing header column", "1,a,b,3\n1,1,1\n", "levels:1: expected 5 header columns, found 4"},
        {"non-number level", "x1,a,b,c,1\n1\n",
         "levels:1: expected a level number in column 1, found \"x1\""},
        {"non-number side", "1,a,b,c,three\n1\n",
         "levels:1: expected a side length in column 5, found \"three\""},
        {"negative side", "1,a,b,c,-2\n", "levels:1: expected a side length of 0 or more, found -2"},
        {"too few values", "1,a,b,c,3\n1,1,1\n1,1\n1,1,1\n", "levels:3: expected 3 grid values, found 2"},
        {"blank grid line", "1,a,b,c,2\n1,1\n\n", "levels:3: expected 2 grid values, found 0"},
        {"non-number value", "1,a,b,c,2\n1,1\n1,y\n",
         "levels:3: expected an integer grid value in column 2, found \"y\""},
        {"empty value", "1,a,b,c,2\n1,\n1,1\n",
         "levels:2: expected an integer grid value in column 2, found \"\""},
        {"too few grid lines", "1,a,b,c,3\r\n1,1,1\r\n1,1,1\r\n",
         "levels:4: expected 1 more grid line(s) for level 1, found the end of the text"},
        {"huge side, no lines", "1,a,b,c,2000000000\n",
         "levels:2: expected 2000000000 more grid line(s) for level 1, found the end of the text"},
        {"number out of range", "99999999999,a,b,c,1\n1\n",
         "levels:1: expected a level number in column 1, found \"99999999999\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = parseLevelCatalogue(c.text, "levels");
        ASSERT_FALSE(parsed.ok());
        EXPECT_EQ(parsed.error->message, c.message);
        EXPECT_TRUE(parsed.levels.empty()) << "a half-read catalogue must not be handed out";
    }
}

TEST(Catalogue, ErrorNamesTheResourceAndLineFarIntoTheText) {
    std::string text;
    for (int i = 1; i <= 3; ++i) {
        text += std::to_string(i) + ",p,j,e,10\n";
        for (int r = 0; r < 10; ++r)
            text += "1,0,1,0,1,0,1,0,1,0\n";
    }
    text += "4,p,j,e,10\n1,0,1,0,1,0,1,0,1\n";
    auto parsed = parseLevelCatalogue(text, "levels_bonus");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error->line, 35);
    EXPECT_EQ(parsed.error->message, "levels_bonus:35: expected 10 grid values, found 9");
}

TEST(Catalogue, FlipPutsTheLastGridLineAtRowZeroOnce) {
    auto parsed = parseLevelCatalogue("5,p,j,e,5\n"
                                      "1,1,1,1,1\n" // top picture row
                                      "0,0,0,0,0\n"
                                      "0,0,1,0,0\n"
                                      "0,0,0,0,0\n"
                                      "1,0,0,0,0\n", // bottom picture row
                                      "levels");
    ASSERT_TRUE(parsed.ok());
    // A copy, because reverseY() changes the level in place.
    TavoroLevel level = parsed.levels[0];
    // Captures the level by reference, so the same helper reads the rows before and after the
    // flip.
    auto row = [&](int r) {
        std::vector<int> v;
        for (int c = 0; c < 5; ++c)
            v.push_back(level.field(r, c));
        return v;
    };
    EXPECT_EQ(row(0), (std::vector<int>{1, 1, 1, 1, 1})); // unflipped: text order
    level.reverseY();
    EXPECT_TRUE(level.isFlipped());
    // Row r moves to 4 - r: the full row goes from 0 to 4, the last grid line to row 0, and row 2
    // stays in the middle.
    EXPECT_EQ(row(4), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(row(0), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(row(2), (std::vector<int>{0, 0, 1, 0, 0}));
    level.reverseY(); // the second call must not flip back
    EXPECT_EQ(row(4), (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(row(0), (std::vector<int>{1, 0, 0, 0, 0}));
}

// Blanks around the number and one sign are accepted; the rest must be decimal digits and fit an
// int. A refused text gives an empty optional rather than 0, so it cannot be mistaken for a real
// value.
TEST(Catalogue, IntegerFieldsParseLikeAStandardDecimalParse) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 by itself does not fit an
    // int.
    const Case cases[] = {{"0", 0},
                          {" 12 ", 12},
                          {"\t-7", -7},
                          {"+4", 4},
                          {"", std::nullopt},
                          {" ", std::nullopt},
                          {"1 2", std::nullopt},
                          {"1.5", std::nullopt},
                          {"-", std::nullopt},
                          {"+-1", std::nullopt},
                          {"2147483647", 2147483647},
                          {"2147483648", std::nullopt},
                          {"-2147483648", -2147483647 - 1},
                          {"0x10", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseCatalogueInt(c.text), c.value);
    }
}

} // namespace
