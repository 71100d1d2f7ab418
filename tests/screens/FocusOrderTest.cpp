// The keyboard on every screen and pop-up state the player can reach: whatever a tap
// presses, a key reaches too (a control in the focus order, or a board its cursor
// plays), and Tab or Shift+Tab walks the whole order with the focus ring drawn round
// each control in turn.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include "platform/ui/KeyFocus.h"
#include "scene/SettingsView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using platform::GameObject;

// The states of the screen check, and the pop-up it leaves to other tests.
const std::vector<screencheck::ScreenState>& states() {
    static const std::vector<screencheck::ScreenState> all = [] {
        std::vector<screencheck::ScreenState> s = screencheck::screenStates();
        s.push_back({"reset progress", [](screencheck::GameDriver& d) {
                         d.startOnMenu(), d.go("Setting1");
                         d.tap(d.g.settings.resetProgressButton->gameObject());
                         d.settle(0.5);
                     }});
        return s;
    }();
    return all;
}

GameObject* tapReceiver(platform::World& w, platform::Vec2 p) {
    GameObject* hit = platform::EventSystem::of(w).raycast(p).gameObject();
    GameObject* press = platform::findHandlerObject<platform::PointerPressHandler>(hit);
    return press ? press : platform::findHandlerObject<platform::PointerClickHandler>(hit);
}

bool carriesKeyHandler(const GameObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<platform::KeyHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

bool within(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

class FocusOrder : public ::testing::TestWithParam<size_t> {};

TEST_P(FocusOrder, WhatATapPressesAKeyReachesAndTabWalksItWithTheRing) {
    const screencheck::ScreenState& state = states().at(GetParam());
    for (const screencheck::Setup& setup : {screencheck::Setup{"en", 750, 1334}, screencheck::Setup{"ja", 1920, 1080}}) {
        SCOPED_TRACE(setup.name());
        screencheck::GameDriver d(setup);
        try {
            state.reach(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << state.name << ": the state was not reached: " << e.what();
            continue;
        }
        platform::World& w = d.h.world();
        platform::KeyFocus& keys = platform::KeyFocus::of(w);
        const std::vector<GameObject*> order = keys.focusOrder();

        // --- Every control a tap at its centre presses ---
        std::vector<GameObject*> targets;
        screencheck::detail::collectTargets(w.root(), targets);
        std::set<GameObject*> pressed;
        for (GameObject* t : targets) {
            const platform::Vec2 c = t->canvasCenter();
            if (c.x < 0 || c.y < 0 || c.x > screencheck::kCanvasW || c.y > screencheck::kCanvasH) continue; // parked, sliding in
            GameObject* top = platform::EventSystem::of(w).raycast(c).gameObject();
            if (!within(top, t)) continue; // covered or scrolled away: no tap reaches it either
            GameObject* r = tapReceiver(w, c);
            if (!r) continue;
            if (auto* b = r->getComponent<platform::Button>(); b && !b->interactable()) continue; // a tap does nothing yet
            pressed.insert(r);
        }
        for (GameObject* p : pressed) {
            const bool inOrder = std::find(order.begin(), order.end(), p) != order.end();
            // a switch pressed through its buttons, which are in the order
            const bool throughChild = std::any_of(order.begin(), order.end(), [&](GameObject* o) { return o != p && within(o, p); });
            EXPECT_TRUE(inOrder || throughChild || carriesKeyHandler(*p))
                << state.name << ": " << p->path() << " takes taps but no key reaches it";
        }
        EXPECT_FALSE(order.empty() && !keys.homeWantsKeys()) << state.name << ": nothing takes a key";

        // --- Tab (Shift+Tab where the board has the keys) walks the order ---
        // A long list is walked at its start and, the other way round, at its end.
        const bool board = keys.homeWantsKeys();
        const char* forward = board ? "shift+tab" : "tab";
        const char* backward = board ? "tab" : "shift+tab";
        std::vector<GameObject*> want = order;
        if (board) std::reverse(want.begin(), want.end());
        constexpr size_t kWalk = 24, kWalkBack = 8;
        auto walk = [&](const char* step, size_t count, bool fromEnd) {
            for (size_t i = 0; i < count; ++i) {
                GameObject* expected = fromEnd ? want[want.size() - 1 - i] : want[i];
                d.input().queueKey(*platform::keyFromName(step));
                d.h.frame();
                ASSERT_EQ(keys.focused(), expected) << state.name << ": " << step << " #" << i + 1;
                GameObject* ring = keys.ring();
                ASSERT_TRUE(ring && ring->activeInHierarchy() && ring->parent() == expected) << expected->path();
                EXPECT_TRUE(keys.pressable(*expected)) << expected->path() << ": focused but a tap at its centre misses it";
                const screencheck::Box seen = screencheck::detail::visibleArea(*ring) & screencheck::detail::rectOf(*ring);
                EXPECT_FALSE(seen.empty()) << expected->path() << ": its ring is clipped away";
            }
        };
        walk(forward, std::min(want.size(), kWalk), false);
        if (want.size() > kWalk) {
            keys.focus(nullptr);
            if (!board) walk(backward, kWalkBack, true);
        } else if (!want.empty()) {
            d.input().queueKey(*platform::keyFromName(forward));
            d.h.frame();
            EXPECT_EQ(keys.focused(), board ? nullptr : want.front())
                << state.name << ": past the end the focus " << (board ? "goes back to the board" : "wraps");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, FocusOrder, ::testing::Range<size_t>(0, states().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = states().at(info.param).name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace
