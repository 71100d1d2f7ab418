// Seeded stress of the user-interface layer: taps and drags on buttons whose listeners
// destroy, deactivate and move things; tweens and sequences whose callbacks do the
// same; pop-ups opened and closed from their own buttons; and the world torn down with
// all of it still pending. Run it under the asan preset to find freed objects touched
// again; in any build the pop-up queue must stay consistent.
#include "platform/engine/Harness.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "platform/views/View.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class Spinner : public Component {
  public:
    void start() override { startRoutine(spin()); }
    Routine spin() {
        for (;;) {
            gameObject().rect().rotation += 1;
            co_await WaitSeconds{0.1};
        }
    }
};

struct Stress {
    HeadlessWorld h;
    Random rng{777};
    std::vector<Weak<GameObject>> boxes;
    int clicks = 0;

    World& w() { return h.world(); }
    GameObject* pick() {
        std::erase_if(boxes, [](const Weak<GameObject>& b) { return !b.get(); });
        if (boxes.empty()) return nullptr;
        return boxes[size_t(rng.range(0, int(boxes.size())))].get();
    }
    Vec2 somewhere() { return {rng.range(0.f, 750.f), rng.range(0.f, 1334.f)}; }

    // One of the things a listener or a callback may do to the scene.
    void mischief() {
        GameObject* o = pick();
        if (!o) return;
        switch (rng.range(0, 7)) {
        case 0: w().destroy(*o); break;
        case 1: o->setActive(!o->activeSelf()); break;
        case 2:
            if (GameObject* p = pick()) o->setParent(*p);
            break;
        case 3: Tweens::scaleTo(*o, rng.range(0.f, 2.f), 0.2).onComplete([this] { mischief(); }); break;
        case 4:
            if (auto* img = o->getComponent<Image>()) Tweens::fade(*img, 0, 0.15).onComplete([this] { mischief(); });
            break;
        case 5: makeBox(o); break;
        case 6:
            if (auto* popup = PopupManager::of(w()).get("Ask")) popup->show();
            break;
        }
    }

    GameObject& makeBox(GameObject* parent) {
        GameObject& o = w().createObject("box", parent && !parent->isDestroying() ? parent : nullptr);
        o.rect().anchoredPosition = {rng.range(-300.f, 300.f), rng.range(-600.f, 600.f)};
        o.rect().sizeDelta = {rng.range(20.f, 300.f), rng.range(20.f, 300.f)};
        o.rect().rotation = rng.range(0.f, 90.f);
        o.addComponent<Image>();
        o.addComponent<Button>().onClick().addListener([this] {
            ++clicks;
            mischief();
        });
        if (rng.range(0, 4) == 0) o.addComponent<Spinner>();
        boxes.emplace_back(&o);
        return o;
    }
};

Template askTemplate(Stress& s) {
    return {"Ask", [&s](GameObject& root) {
                root.rect().sizeDelta = {500, 300};
                root.addComponent<Image>();
                auto& popup = root.addComponent<Popup>();
                for (int i = 0; i < 2; ++i) {
                    GameObject& b = root.world().createObject("Button" + std::to_string(i), &root);
                    b.rect().anchoredPosition = {float(-120 + 240 * i), -80};
                    b.rect().sizeDelta = {200, 100};
                    b.addComponent<Image>();
                    popup.addButton(b.addComponent<Button>(), i == 0);
                }
                popup.bindButtons({[&s] { s.mischief(); }, [&s] { s.mischief(); }});
            }};
}

} // namespace

TEST(UiStress, TapsTweensAndPopupsThatDestroyAndMoveThingsStaySound) {
    auto s = std::make_unique<Stress>();
    PopupManager& pm = PopupManager::of(s->w());
    pm.registerTemplate(askTemplate(*s));
    EventSystem& input = EventSystem::of(s->w());
    for (int i = 0; i < 60; ++i) s->makeBox(i % 3 ? s->pick() : nullptr);
    for (int frame = 0; frame < 900; ++frame) {
        switch (s->rng.range(0, 6)) {
        case 0: input.queueTap(s->somewhere()); break;
        case 1: input.queueDrag(s->somewhere(), s->somewhere(), 3); break;
        case 2:
            if (Popup* p = pm.current())
                if (Button* b = p->button(size_t(s->rng.range(0, 2)))) input.queueTapOn(b->gameObject());
            break;
        case 3: s->mischief(); break;
        case 4:
            if (s->boxes.size() < 80) s->makeBox(s->pick());
            break;
        default: break;
        }
        s->h.frame();
        // Only one queued pop-up is open at a time, and nothing open is also waiting.
        std::vector<Popup*> open = pm.open();
        ASSERT_LE(open.size(), 1u) << "frame " << frame;
        for (Popup* p : open) EXPECT_FALSE(p->isWaiting());
    }
    EXPECT_GT(s->clicks, 0);
    // Torn down with tweens, routines, pop-ups and queued input still pending.
    for (int i = 0; i < 10; ++i) s->mischief();
    input.queueTap({375, 667});
    s.reset();
}
