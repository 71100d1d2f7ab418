// The mouse wheel from SDL to the scroll views: SDL's event as notches, and notches as
// scroll in canvas units.
#include "platform/engine/Harness.h"
#include "platform/render/SdlWheel.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Wheel, SdlsEventBecomesNotchesAwayFromTheUserWhicheverWayTheSystemTurns) {
    struct Case {
        const char* name;
        float x, y;
        Uint32 direction;
        Vec2 expected;
    };
    // Only the flipped direction changes the sign, so the same reading of 1 gives 1 when normal
    // and -1 when flipped. Fractions and sideways movement pass through unchanged.
    const Case cases[] = {
        {"a notch away from the user", 0, 1, SDL_MOUSEWHEEL_NORMAL, {0, 1}},
        {"a notch towards the user", 0, -1, SDL_MOUSEWHEEL_NORMAL, {0, -1}},
        {"natural scrolling reports the other way", 0, 1, SDL_MOUSEWHEEL_FLIPPED, {0, -1}},
        {"half a notch of a smooth wheel", 0, 0.5f, SDL_MOUSEWHEEL_NORMAL, {0, 0.5f}},
        {"a sideways tilt", -2, 0, SDL_MOUSEWHEEL_NORMAL, {-2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_MouseWheelEvent e{};
        e.type = SDL_MOUSEWHEEL;
        e.preciseX = c.x, e.preciseY = c.y;
        // The whole-number fields lose fractions: 0.5 becomes 0 here, so the half-notch case
        // passes only when the precise fields are read.
        e.x = int(c.x), e.y = int(c.y);
        e.direction = c.direction;
        EXPECT_EQ(wheelNotches(e), c.expected);
    }
}

TEST(Wheel, ANotchTowardsTheUserMovesAListDownByOneNotchOfCanvas) {
    HeadlessWorld h;
    GameObject& view = h->createObject("List");
    view.rect().sizeDelta = {400, 400};
    view.addComponent<Image>().setRaycastTarget(true);
    GameObject& content = h->createObject("Content", &view);
    // The content hangs from the top centre of the view and is 2400 high in a view of 400, which
    // leaves 2000 units to scroll before the end could cut a notch short.
    content.rect().setAnchors({0.5f, 1});
    content.rect().pivot = {0.5f, 1};
    content.rect().sizeDelta = {400, 2400};
    auto& scroll = view.addComponent<ScrollView>();
    scroll.setContent(&content);
    scroll.setHorizontal(false);
    h.frame();
    // Read after a frame, so that any placing done by the first frame stays out of the difference.
    const float y0 = content.rect().anchoredPosition.y;
    // The wheel is only queued here and takes effect in the next frame. Canvas y points up, so
    // moving down the list raises the content, and the difference is positive.
    EventSystem::of(h.world()).queueWheel(view.canvasCenter(), {0, -1});
    h.frame();
    EXPECT_FLOAT_EQ(content.rect().anchoredPosition.y - y0, EventSystem::kWheelNotch);
}
