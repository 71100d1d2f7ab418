#include "platform/ui/KeyFocus.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Components implementing T in drawing order (back to front).
template <class T> void collect(GameObject& o, std::vector<Weak<Component>>& out) {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    for (auto& c : o.components())
        if (dynamic_cast<T*>(c.get()) && !c->isDestroying() && c->isActiveAndEnabled()) out.emplace_back(c.get());
    for (size_t i = 0; i < o.childCount(); ++i)
        collect<T>(o.child(i), out);
}

bool isWithin(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

// Buttons whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 24;

} // namespace

bool KeyFocus::reachable(const GameObject& object) const {
    RaycastResult hit = EventSystem::of(world_).raycast(object.canvasCenter());
    return isWithin(hit.gameObject(), object);
}

void KeyFocus::dispatch(const KeyEvent& e) {
    std::vector<Weak<Component>> handlers;
    collect<KeyHandler>(world_.root(), handlers);
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        Component* c = it->get();
        if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<KeyHandler*>(c);
        const GameObject* reach = h->keyReachObject();
        if (!reachable(reach ? *reach : c->gameObject())) continue;
        if (h->onKey(e)) return;
    }
    switch (e.key) {
    case Key::Tab:
        moveFocus(e.shift ? -1 : 1);
        break;
    case Key::Right:
    case Key::Down:
        moveFocus(1);
        break;
    case Key::Left:
    case Key::Up:
        moveFocus(-1);
        break;
    case Key::Enter:
    case Key::Space:
        if (Button* b = focused()) b->click();
        else moveFocus(1);
        break;
    default:
        break;
    }
}

std::vector<Button*> KeyFocus::focusOrder() const {
    std::vector<Weak<Component>> found;
    collect<Button>(world_.root(), found);
    std::vector<Button*> out;
    for (auto& w : found) {
        auto* b = dynamic_cast<Button*>(w.get());
        if (!b || !b->interactable()) continue;
        GameObject* hit = EventSystem::of(world_).raycast(b->gameObject().canvasCenter()).gameObject();
        if (findHandlerObject<PointerClickHandler>(hit) == &b->gameObject()) out.push_back(b);
    }
    std::stable_sort(out.begin(), out.end(), [](Button* a, Button* b) {
        Vec2 pa = a->gameObject().canvasCenter(), pb = b->gameObject().canvasCenter();
        if (std::abs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y; // y grows upwards
        return pa.x < pb.x;
    });
    return out;
}

Button* KeyFocus::focused() const {
    GameObject* o = focused_.get();
    if (!o) return nullptr;
    for (Button* b : focusOrder())
        if (&b->gameObject() == o) return b;
    return nullptr;
}

void KeyFocus::moveFocus(int step) {
    std::vector<Button*> order = focusOrder();
    if (order.empty()) return focus(nullptr);
    auto at = std::find_if(order.begin(), order.end(), [&](Button* b) { return &b->gameObject() == focused_.get(); });
    long n = long(order.size());
    long i = at == order.end() ? (step > 0 ? 0 : n - 1) : ((at - order.begin()) + step + n) % n;
    focus(order[size_t(i)]);
}

void KeyFocus::focus(Button* button) {
    GameObject* ring = ring_.get();
    if (!button) {
        focused_ = {};
        if (ring) ring->setActive(false);
        return;
    }
    GameObject& target = button->gameObject();
    focused_ = &target;
    if (!ring) {
        ring = &world_.createObject("FocusRing", &target);
        ring->rect().stretch();
        ring->rect().sizeDelta = {2 * kRingMargin, 2 * kRingMargin};
        // four bars along the sides, so the button itself shows through
        const struct {
            Vec2 min, max, size;
        } sides[] = {{{0, 1}, {1, 1}, {0, kRingWidth}},
                     {{0, 0}, {1, 0}, {0, kRingWidth}},
                     {{0, 0}, {0, 1}, {kRingWidth, 0}},
                     {{1, 0}, {1, 1}, {kRingWidth, 0}}};
        for (auto& s : sides) {
            GameObject& bar = world_.createObject("Side", ring);
            bar.rect().anchorMin = s.min, bar.rect().anchorMax = s.max;
            bar.rect().pivot = {s.min.x == s.max.x ? s.min.x : 0.5f, s.min.y == s.max.y ? s.min.y : 0.5f};
            bar.rect().sizeDelta = s.size;
            auto& img = bar.addComponent<Image>(kRingColor);
            img.setRaycastTarget(false);
        }
        ring_ = ring;
    } else {
        ring->setParent(target);
        ring->rect().stretch();
        ring->rect().sizeDelta = {2 * kRingMargin, 2 * kRingMargin};
    }
    ring->rect().anchoredPosition = {};
    ring->rect().scale = {1, 1, 1};
    ring->rect().rotation = 0;
    ring->setActive(true);
    ring->setAsLastSibling();
}

} // namespace platform
