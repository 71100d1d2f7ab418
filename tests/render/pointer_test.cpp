// A click in a letterboxed window reaches the object drawn under it.
#include "platform/engine/Harness.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Adds its object's name to a list the test owns. The pointer is used unchecked, so it must be set
// before a press can arrive.
struct PressRecorder : Component, PointerPressHandler {
    std::vector<std::string>* log = nullptr;
    void onPointerPress(PointerEvent&) override { log->push_back(gameObject().name()); }
};

} // namespace

TEST(Pointer, ClickOnACellCentreInAnyWindowReachesThatCell) {
    HeadlessWorld h;
    World& w = h.world();
    std::vector<std::string> pressed;
    // A 10 x 10 grid of 50-unit cells.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            auto& o = w.createObject("Cell_" + std::to_string(r) + "_" + std::to_string(c));
            o.rect().sizeDelta = {50, 50};
            // The spacing equals the cell size, so neighbours touch and a click mapped too far off
            // lands on another cell instead of in a gap.
            o.setPosition({125 + 50.f * float(c), 400 + 50.f * float(r)});
            o.addComponent<Image>();
            o.addComponent<PressRecorder>().log = &pressed;
        }
    h.frame();
    struct Case {
        const char* name;
        float w, h;
    };
    // The last two have bars: 1600 x 900 leaves about 547 on the left and right, 400 x 1300 about
    // 294 above and below.
    const Case windows[] = {{"design size", 750, 1334}, {"small", 300, 534}, {"wide", 1600, 900}, {"tall", 400, 1300}};
    for (auto& win : windows) {
        SCOPED_TRACE(win.name);
        Letterbox box = Letterbox::fit(win.w, win.h);
        // Two opposite corners, and one cell whose row and column differ so that swapped axes
        // would show.
        for (auto [r, c] : {std::pair{0, 0}, std::pair{3, 7}, std::pair{9, 9}}) {
            pressed.clear();
            GameObject* cell = w.find("Cell_" + std::to_string(r) + "_" + std::to_string(c));
            Vec2 pixel = box.canvasToWindow(cell->canvasCenter());   // where the cell is drawn
            EventSystem::of(w).queuePress(box.windowToCanvas(pixel)); // the click there
            EventSystem::of(w).queueRelease(box.windowToCanvas(pixel));
            // Both queued events are handled in this frame, before the list is read.
            h.frame();
            // Exactly one entry means no neighbour heard the press too, and it makes reading the
            // first entry valid.
            ASSERT_EQ(pressed.size(), 1u);
            EXPECT_EQ(pressed[0], cell->name());
        }
    }
}
