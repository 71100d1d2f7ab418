// Pointer scripts: the format, its errors, and timing order.
#include "platform/render/PointerScript.h"

#include <gtest/gtest.h>

using namespace platform;

// The text mixes in a comment, a blank line and one CRLF ending, none of which may disturb the
// events around them.
TEST(PointerScript, ReadsEveryKindOfEvent) {
    auto s = parsePointerScript("# a demo\n"
                                "0.5 press 100 200\r\n"
                                "0.6 move 150 200\n"
                                "\n"
                                "0.7 release 150.5 200\n"
                                "1 tap on Board/Cell_3_4\n"
                                "1.5 drag 10 20 30 40\n"
                                "2 key escape\n"
                                "2.5 wheel 375 600 -3\n"
                                "3 key shift+right\n",
                                "demo.txt");
    ASSERT_EQ(s.error, "");
    // Ten lines give eight events, as the comment and the blank line yield none. The count is
    // asserted because the checks below index up to 7.
    ASSERT_EQ(s.events.size(), 8u);
    EXPECT_EQ(s.events[7].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(s.events[7].key, "shift+right");
    EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(s.events[0].a, (Vec2{100, 200}));
    // 150.5 has an exact float value, so comparing for equality works.
    EXPECT_EQ(s.events[2].a, (Vec2{150.5f, 200}));
    EXPECT_EQ(s.events[3].object, "Board/Cell_3_4");
    // A drag keeps its start in a and its end in b.
    EXPECT_EQ(s.events[4].b, (Vec2{30, 40}));
    EXPECT_EQ(s.events[5].key, "escape");
    EXPECT_DOUBLE_EQ(s.events[5].time, 2);
    EXPECT_EQ(s.events[6].kind, ScriptEvent::Kind::Wheel);
    EXPECT_EQ(s.events[6].a, (Vec2{375, 600}));
    // A wheel event keeps its place in a and its signed notches in b.y.
    EXPECT_EQ(s.events[6].b.y, -3.f);
}

TEST(PointerScript, ErrorsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"abc tap 1 2", "s.txt:1: expected a time in seconds"},
        {"1 tap 1", "s.txt:1: expected X Y or \"on NAME\" after tap"},
        {"1 tap 1 2\n0.5 tap 1 2", "s.txt:2: events must not go back in time"},
        {"1 drag 1 2 3", "s.txt:1: expected X1 Y1 X2 Y2 after drag"},
        {"1 key ctrl+q", "s.txt:1: expected a key name after key"},
        {"1 key", "s.txt:1: expected a key name after key"},
        {"1 wheel 1 2", "s.txt:1: expected X Y NOTCHES after wheel"},
        {"1", "s.txt:1: expected press, move"},
        {"1 tap nan 2", "s.txt:1: expected X Y"},
        // past float range a coordinate would become infinity (found by fuzzing)
        {"1 drag 1 2 3 666666666666666666666666666666666666666592", "s.txt:1: expected X1 Y1 X2 Y2"},
        {"1 tap 100001 2", "s.txt:1: expected X Y"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = parsePointerScript(c.text, "s.txt");
        // rfind from position 0 matches only at the start, so a row may give just the beginning of
        // a longer message.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << s.error;
        // An error also discards the events read before it, such as the valid first tap of the row
        // that goes back in time.
        EXPECT_TRUE(s.events.empty());
    }
}
