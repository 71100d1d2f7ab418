// The life icons of a rebuilt board keep to the new build's timetable.
#include "board/BoardFixture.h"

namespace boardtest {
namespace {

class HeartReview : public BoardFixture {};

// A restart soon after a build: the icons' fade-ins still waiting from the first build
// must not fire on the new board; its icons fade in 0.7, 0.9 and 1.1 s after it.
TEST_F(HeartReview, ARebuildReplacesTheWaitingFadeIns) {
    std::string error;
    ASSERT_TRUE(scene::openLevel(h.world(), 7, &error)) << error;
    h.run(0.3);
    game->heartCount = 0;
    field->LoadLevel(*game->currentLevel, false, true);
    const double builtAt = h->time();
    auto alpha = [&](int i) { return game->heartList[size_t(i)]->fade()->alpha(); };
    auto runTo = [&](double t) {
        while (h->time() - builtAt < t)
            h.frame();
    };
    runTo(0.65);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(alpha(i), 0) << "icon " << i << " faded in before its time";
    runTo(0.85);
    EXPECT_GT(alpha(0), 0);
    EXPECT_EQ(alpha(1), 0);
    runTo(2.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(alpha(i), 1) << i;
}

} // namespace
} // namespace boardtest
