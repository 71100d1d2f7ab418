/*
 * Checks that markup text becomes a list of runs, each with its text, size, colour and a mark for
 * a line break before it. A table compares the parsed runs with expected ones for valid tags,
 * nesting, and tags that must stay visible as text. Further tests cover closing tags that overlap
 * and the stripping of markup. The parser gets its base size and colour as arguments, so the
 * expected values follow from each call.
 */
#include "platform/ui/Markup.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::parseMarkup;
using platform::TextRun;

namespace {
const Color kBase = Color::white();
const Color kOrange = Color::hex(0xF86809);
const Color kYellow = Color::hex(0xFBC02D);

// Used for failure messages: "one\ntwo" reads "[one]|[two]". Brackets make empty runs visible.
std::string describe(const std::vector<TextRun>& runs) {
    std::string s;
    for (auto& r : runs) {
        s += r.newLine ? "|" : "";
        s += "[" + r.text + "]";
    }
    return s;
}
} // namespace

TEST(Markup, ParsesIntoStyledRuns) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<TextRun> runs;
    };
    // Runs that leave out the last field expect no line break before them.
    const Case cases[] = {
        {"plain", "hello", {{"hello", 40, kBase, false}}},
        {"empty", "", {}},
        {"size", "a<size=60>b</size>c", {{"a", 40, kBase}, {"b", 60, kBase}, {"c", 40, kBase}}},
        {"colour with quotes", "<color='#F86809'>x</color>", {{"x", 40, kOrange}}},
        {"colour without quotes", "<color=#FBC02D>x</color>", {{"x", 40, kYellow}}},
        {"nested size and colour",
         "<size=60><color='#F86809'>7</color></size> days",
         {{"7", 60, kOrange}, {" days", 40, kBase}}},
        {"colour inside colour",
         "<color='#F86809'>a<color='#FBC02D'>b</color>c</color>",
         {{"a", 40, kOrange}, {"b", 40, kYellow}, {"c", 40, kOrange}}},
        {"unknown tag shown", "<b>bold</b>", {{"<b>bold</b>", 40, kBase}}},
        {"malformed size shown", "<size=big>x</size>", {{"<size=big>x</size>", 40, kBase}}},
        {"bad colour shown", "<color='#12'>x", {{"<color='#12'>x", 40, kBase}}},
        {"stray closing tag shown", "a</size>b", {{"a</size>b", 40, kBase}}},
        {"lone bracket", "1 < 2", {{"1 < 2", 40, kBase}}},
        {"unclosed tag styles to the end",
         "a<size=60>b\nc",
         {{"a", 40, kBase}, {"b", 60, kBase}, {"c", 60, kBase, true}}},
        {"line break", "one\ntwo", {{"one", 40, kBase}, {"two", 40, kBase, true}}},
        {"escaped line break", "one\\ntwo", {{"one", 40, kBase}, {"two", 40, kBase, true}}},
        {"empty line", "a\n\nb", {{"a", 40, kBase}, {"", 40, kBase, true}, {"b", 40, kBase, true}}},
        {"alpha in colour", "<color=#FF000080>r</color>", {{"r", 40, Color(1, 0, 0, 128 / 255.f)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto runs = parseMarkup(c.text, 40, kBase);
        EXPECT_EQ(runs, c.runs) << describe(runs);
    }
}

TEST(Markup, ClosingTagEndsTheInnermostOfItsKind) {
    // </size> closes the inner size even though a colour opened in between is still open.
    auto runs = parseMarkup("<size=50>a<size=70>b<color=#F86809>c</size>d</color>e", 40, kBase);
    // After the inner size closes, "d" falls back to 50 but stays orange, since the colour has its
    // own closing tag.
    std::vector<TextRun> want = {
        {"a", 50, kBase}, {"b", 70, kBase}, {"c", 70, kOrange}, {"d", 50, kOrange}, {"e", 50, kBase}};
    EXPECT_EQ(runs, want) << describe(runs);
}

TEST(Markup, StripKeepsTextAndLineBreaks) {
    EXPECT_EQ(platform::stripMarkup("<size=60><color='#F86809'>3</color></size> days\nwait"), "3 days\nwait");
    // Tags the parser does not know count as text, so stripping leaves them in place.
    EXPECT_EQ(platform::stripMarkup("<i>x</i>"), "<i>x</i>");
}
