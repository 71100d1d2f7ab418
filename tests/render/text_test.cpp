// The font is found on this machine, and text lays out and draws real glyphs in
// Japanese and English.
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace platform;

namespace {

// The lambda runs once, on the first call, and the tests that follow share that one Font for the
// life of the process.
Font& font() {
    static std::unique_ptr<Font> f = [] {
        std::string error;
        auto path = findFont(defaultFontDirs(), &error);
        EXPECT_TRUE(path) << error;
        return path ? Font::open(*path, &error) : nullptr;
    }();
    return *f;
}

// Counts pixels by the fourth byte of each four, the alpha, and takes those more than half opaque.
// A glyph without a texture has no level to read, so it returns 0 before asking for one.
int inkedPixels(const Font::Glyph& g) {
    int n = 0;
    if (g.texture.empty()) return 0;
    auto& l = g.texture.level(0);
    for (size_t i = 3; i < l.px.size(); i += 4) n += l.px[i] > 128;
    return n;
}

} // namespace

TEST(Font, MissingFontNamesThePackage) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro_no_fonts";
    std::filesystem::create_directories(dir);
    const char* saved = std::getenv("TAVORO_FONT");
    // The text is copied because the pointer from getenv may no longer hold the old value once the
    // variable is changed.
    std::string keep = saved ? saved : "";
    // A font named by this variable is used instead of searching the folders, so it has to be
    // unset for the empty folder to decide the result.
    unsetenv("TAVORO_FONT");
    std::string error;
    EXPECT_FALSE(findFont({dir}, &error));
    EXPECT_NE(error.find("fonts-vlgothic"), std::string::npos) << error;
    if (saved) setenv("TAVORO_FONT", keep.c_str(), 1);
}

// A font asked for by name that is not there is an error naming it, not a quiet
// fall-back to another font.
TEST(Font, TavoroFontNamingNoFileIsAnError) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro_font_env";
    std::filesystem::create_directories(dir / "a folder");
    std::ofstream(dir / kFontFile) << "x"; // a font the search would find
    const char* saved = std::getenv("TAVORO_FONT");
    std::string keep = saved ? saved : "";
    struct Case {
        std::string value;
        const char* says;
    };
    // Both values name something that cannot be opened as a font file, one missing and one a
    // folder, and each must get its own wording. The folder passed to findFont holds a file with
    // the right name, so a fall-back search would succeed and fail the test.
    for (const Case& c : {Case{(dir / "missing.ttf").string(), "which does not exist"},
                          Case{(dir / "a folder").string(), "which is not a file"}}) {
        SCOPED_TRACE(c.value);
        setenv("TAVORO_FONT", c.value.c_str(), 1);
        std::string error;
        EXPECT_FALSE(findFont({dir}, &error));
        EXPECT_NE(error.find("TAVORO_FONT names " + c.value), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // The loop leaves the variable set, so a process that started without it needs the explicit
    // unset, or later searches would still look for the folder case.
    if (saved) setenv("TAVORO_FONT", keep.c_str(), 1);
    else unsetenv("TAVORO_FONT");
    std::filesystem::remove_all(dir);
}

TEST(Font, FoundInAnyFolderBelowAFontDirectory) {
    auto dir = std::filesystem::temp_directory_path() / "tavoro_fonts_nested";
    std::filesystem::create_directories(dir / "a/b");
    std::ofstream(dir / "a/b" / kFontFile) << "x";
    // The first directory does not exist and must be passed over without ending the search. The
    // file two folders down holds only an \"x\", so it is found by name and not by its contents.
    auto found = findFont({std::filesystem::path("/nonexistent"), dir});
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), kFontFile);
    std::filesystem::remove_all(dir);
}

TEST(Font, JapaneseAndEnglishGlyphsHaveInk) {
    for (char32_t cp : {U'A', U'g', U'7', U'あ', U'カ', U'絵', U'。'}) {
        SCOPED_TRACE(int(cp));
        EXPECT_TRUE(font().hasGlyph(cp));
        auto& g = font().glyph(cp, 32);
        EXPECT_GT(g.advance, 0);
        EXPECT_GT(inkedPixels(g), 3);
    }
    // A space still has a place in the text but no texture at all, the case inkedPixels answers
    // with 0.
    EXPECT_EQ(font().glyph(U' ', 32).texture.empty(), true);
}

TEST(TextLayout, WrapsAtSpacesAndAlignsLines) {
    TextBox box;
    box.width = 200, box.height = 400;
    box.hAlign = HAlign::Center;
    auto l = layoutText(font(), {{"LEVEL ONE TWO THREE FOUR", 40, Color::black()}}, box, 1);
    EXPECT_GE(l.lines, 2);
    // The half unit allows for rounding in the measured width.
    EXPECT_LE(l.width, 200.5f);
    for (auto& g : l.glyphs) {
        EXPECT_GE(g.x, 0);
        EXPECT_LE(g.x, 200);
    }
    // The same text needed at least two lines at this width, so forced onto one it runs past 200
    // and fits must turn false, though the height is ample.
    box.wrap = false;
    auto one = layoutText(font(), {{"LEVEL ONE TWO THREE FOUR", 40, Color::black()}}, box, 1);
    EXPECT_EQ(one.lines, 1);
    EXPECT_FALSE(one.fits);
}

TEST(TextLayout, JapaneseBreaksBetweenCharactersButNotBeforeTheFullStop) {
    TextBox box;
    // If each character is as wide as its size, four take 128 of the 130 units. The twelve
    // characters before the full stop then fill three lines exactly, and the full stop would open
    // a fourth unless the layout keeps it with a character before it.
    box.width = 130, box.height = 400;
    auto l = layoutText(font(), {{"ぬりえをかんせいさせよう。", 32, Color::black()}}, box, 1);
    EXPECT_GE(l.lines, 3);
    // The full stop never starts a line: it is never at x = 0.
    for (auto& g : l.glyphs) {
        if (g.codepoint == U'。') {
            EXPECT_GT(g.x, 0);
        }
    }
}

TEST(TextLayout, LineBreaksRunsAndSizes) {
    TextBox box;
    box.width = 600, box.height = 400;
    // The last field of the third run starts a new line. The first two runs have no break between
    // them, so they share a line although their sizes differ.
    std::vector<StyledRun> runs = {{"Big", 60, Color::black()}, {"small", 20, Color(1, 0, 0, 1)}, {"next", 30, Color::black(), true}};
    auto l = layoutText(font(), runs, box, 1);
    EXPECT_EQ(l.lines, 2);
    ASSERT_FALSE(l.glyphs.empty());
    // Glyphs come out in text order, so the first one belongs to \"Big\".
    EXPECT_EQ(l.glyphs.front().pixelSize, 60);
    bool sawRed = false;
    for (auto& g : l.glyphs) sawRed |= g.color.r == 1 && g.pixelSize == 20;
    EXPECT_TRUE(sawRed);
    // "next" starts the second line at the left.
    auto it = std::find_if(l.glyphs.begin(), l.glyphs.end(), [](auto& g) { return g.codepoint == U'n' && g.pixelSize == 30; });
    ASSERT_NE(it, l.glyphs.end());
    EXPECT_EQ(it->x, 0);
    // Layout y grows downwards from the top, so a line below one of size 60 must start well past
    // 40.
    EXPECT_GT(it->y, 40);
}

TEST(TextLayout, BestFitShrinksUntilTheTextFits) {
    TextBox box;
    box.width = 300, box.height = 60;
    // With baseSize equal to maxSize, a factor of 1 is the largest size allowed, so the long text
    // has to end below 1 and \"Hi\" exactly at it.
    box.bestFit = true, box.baseSize = 50, box.minSize = 10, box.maxSize = 50;
    auto l = layoutText(font(), {{"The quick brown fox jumps", 50, Color::black()}}, box, 1);
    EXPECT_TRUE(l.fits);
    EXPECT_LT(l.sizeFactor, 1);
    EXPECT_LE(l.height, 60.5f);
    // Short text keeps the largest size.
    auto s = layoutText(font(), {{"Hi", 50, Color::black()}}, box, 1);
    EXPECT_FLOAT_EQ(s.sizeFactor, 1);
}

TEST(TextLayout, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split because b is a hex digit and would be read as part of the \\xff escape.
    // The bytes e3 81 open a three-byte character that is cut short, and each of them becomes its
    // own replacement, which gives five characters in all.
    auto d = decodeUtf8("a\xff" "b\xe3\x81");
    // Every byte that does not start a whole character is one replacement.
    EXPECT_EQ(d, (std::u32string{U'a', 0xFFFD, U'b', 0xFFFD, 0xFFFD}));
    EXPECT_EQ(decodeUtf8("絵"), std::u32string(U"絵"));
}
