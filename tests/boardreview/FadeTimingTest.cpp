// The fades wait for their delay on the world's fixed steps: with a delay of 1 s a fade
// does not move on the step exactly one second after its start, and moves on the next.
#include "platform/engine/Harness.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/FadeIn.h"
#include "ui/FadeInText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The frame clock adds up 0.02 s frames while the fixed steps count n x 0.02 s, so the
// same instant reads a hair apart on the two clocks; starts are taken at many frames
// to cover both directions of that difference.
TEST(FadeTiming, ADelayOfOneSecondEndsOnTheStepAfterTheSecond) {
    platform::HeadlessWorld h;
    auto& imageObj = h->createObject("Fade");
    imageObj.addComponent<platform::Image>(platform::Color(1, 1, 1, 0));
    auto& fade = imageObj.addComponent<FadeIn>();
    fade.delay = 1;
    auto& textObj = h->createObject("Number");
    auto& text = textObj.addComponent<platform::Text>("3", 32);
    auto& greying = textObj.addComponent<FadeInText>();
    greying.delay = 1;
    h->advance(0.02); // both started

    for (int start = 0; start < 120; ++start) {
        SCOPED_TRACE("start at frame " + std::to_string(start));
        fade.setAlpha(0);
        ASSERT_TRUE(fade.fadeIn());
        greying.hiding = false;
        greying.blinkOut();
        const platform::Color blue = text.color();
        for (int s = 1; s <= 49; ++s)
            h->advance(0.02);
        h->advance(0.02); // exactly one second after the start
        EXPECT_EQ(fade.alpha(), 0) << "the fade moved within its delay";
        EXPECT_EQ(text.color(), blue) << "the number greyed within its delay";
        h->advance(0.02);
        EXPECT_GT(fade.alpha(), 0);
        EXPECT_NE(text.color(), blue);
        h->advance(0.02 * (start % 7)); // vary where the next start falls
    }
}

} // namespace
