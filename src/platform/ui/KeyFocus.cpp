/*
 * Decides who gets a key by casting rays at object centres, so keys follow the same cover and
 * clipping as taps. dispatch offers the key to the focused control, or to the reachable handlers
 * when there is none, and turns what they leave into a focus move or a press. Moves work on a list
 * rebuilt from the object tree on each call, so just the focused control and its ring are kept
 * between keys. Both are held weakly and may vanish at any time, which is why they are fetched and
 * tested before use.
 */
#include "platform/ui/KeyFocus.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RingFrame.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Components implementing T in drawing order (back to front).
template <class T> void collect(GameObject& o, std::vector<Weak<Component>>& out) {
    // An inactive or dying object ends the walk for its whole subtree. Parents are added before
    // their children, and weak references let a caller run handlers that destroy later entries.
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

// The control's own KeyFocusable components that may take the focus now.
std::vector<KeyFocusable*> focusablesOf(GameObject& o) {
    std::vector<KeyFocusable*> out;
    for (auto& c : o.components())
        if (auto* f = dynamic_cast<KeyFocusable*>(c.get()); f && !c->isDestroying() && c->isActiveAndEnabled() && f->focusable())
            out.push_back(f);
    return out;
}

// The scroll view whose content holds `o`, or nullptr.
ScrollView* scrollViewOf(const GameObject& o) {
    // The nearest enabled scroll view above the object decides. If the object sits outside that
    // view's content, the answer is nullptr and no outer scroll view is tried.
    for (const GameObject* a = o.parent(); a; a = a->parent())
        if (auto* sv = const_cast<GameObject*>(a)->getComponent<ScrollView>(); sv && sv->isActiveAndEnabled()) {
            GameObject* content = sv->content();
            return content && isWithin(&o, *content) ? sv : nullptr;
        }
    return nullptr;
}

// A tap lands on the canvas, never beside it.
bool onCanvas(Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= ScreenInfo::canvas.x && p.y <= ScreenInfo::canvas.y;
}

// Controls whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 24;

bool readsBefore(Vec2 a, Vec2 b) {
    // Centres at heights 500 and 480 differ by 20, so x decides; at 500 and 470 the higher one
    // comes first.
    if (std::abs(a.y - b.y) > kRowTolerance) return a.y > b.y; // y grows upwards
    return a.x < b.x;
}

// Room left round a control scrolled into view, so its ring shows whole.
constexpr float kScrollMargin = KeyFocus::kRingMargin + 4;

} // namespace

// A ray that hits nothing gives a null object, which isWithin answers with false.
bool KeyFocus::reachable(const GameObject& object) const {
    if (!onCanvas(object.canvasCenter())) return false;
    RaycastResult hit = EventSystem::of(world_).raycast(object.canvasCenter());
    return isWithin(hit.gameObject(), object);
}

bool KeyFocus::pressable(const GameObject& control) const {
    if (!onCanvas(control.canvasCenter())) return false; // parked out of view, sliding in
    GameObject* hit = EventSystem::of(world_).raycast(control.canvasCenter()).gameObject();
    // The hit is usually a child such as a label, so the search climbs to the object that would
    // handle it. That must be this very control: a child with its own press and click handlers
    // takes the tap away from its parent. Either interface is enough.
    return findHandlerObject<PointerPressHandler>(hit) == &control || findHandlerObject<PointerClickHandler>(hit) == &control;
}

std::vector<KeyFocus::Candidate> KeyFocus::candidates() const {
    std::vector<Weak<Component>> found;
    collect<KeyFocusable>(world_.root(), found);
    std::vector<Candidate> out;
    for (auto& w : found) {
        Component* c = w.get();
        if (!c) continue;
        GameObject& o = c->gameObject();
        // An object with two KeyFocusable components is found twice but may stand in the order
        // once.
        if (std::any_of(out.begin(), out.end(), [&](const Candidate& k) { return k.object == &o; })) continue;
        if (focusablesOf(o).empty() || !CanvasGroup::interactableAt(o)) continue;
        ScrollView* sv = scrollViewOf(o);
        GameObject* view = sv ? (sv->viewport() ? sv->viewport() : &sv->gameObject()) : nullptr;
        bool ok = pressable(o);
        // scrolled out of sight in a list the player can reach: the focus scrolls to it
        if (!ok && view && !view->containsCanvasPoint(o.canvasCenter())) ok = reachable(*view);
        if (!ok) continue;
        out.push_back({&o, view, view ? view->canvasCenter() : o.canvasCenter(), o.canvasCenter()});
    }
    std::stable_sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        // Members of one scroll view compare by their own centres, all other pairs by the place of
        // the block. Scrolling therefore changes neither the block's place nor its neighbours
        // outside.
        if (a.group && a.group == b.group) return readsBefore(a.inner, b.inner);
        return readsBefore(a.at, b.at);
    });
    return out;
}

std::vector<GameObject*> KeyFocus::focusOrder() const {
    std::vector<GameObject*> out;
    for (const Candidate& c : candidates())
        out.push_back(c.object);
    return out;
}

// Applies the tests of candidates() to one control without building the list. The two must change
// together, or the focus could land on a control that is let go at the end of the same frame.
bool KeyFocus::inOrder(const GameObject* control) const {
    if (!control || !control->activeInHierarchy() || control->isDestroying()) return false;
    auto& o = const_cast<GameObject&>(*control);
    if (focusablesOf(o).empty() || !CanvasGroup::interactableAt(o)) return false;
    if (pressable(o)) return true;
    ScrollView* sv = scrollViewOf(o);
    GameObject* view = sv ? (sv->viewport() ? sv->viewport() : &sv->gameObject()) : nullptr;
    return view && !view->containsCanvasPoint(o.canvasCenter()) && reachable(*view);
}

// May return nullptr while focused_ is still set, until dispatch or onEndOfFrame lets go of it.
GameObject* KeyFocus::focused() const {
    GameObject* o = focused_.get();
    return inOrder(o) ? o : nullptr;
}

bool KeyFocus::handlerReachable(const Component& c) const {
    auto* h = dynamic_cast<const KeyHandler*>(&c);
    const GameObject* reach = h ? h->keyReachObject() : nullptr;
    const GameObject& at = reach ? *reach : c.gameObject();
    if (!onCanvas(at.canvasCenter())) return false;
    GameObject* hit = EventSystem::of(world_).raycast(at.canvasCenter()).gameObject();
    // A hit elsewhere on the component's own object counts too, so a named object that the ray
    // does not hit itself still lets the keys through.
    return isWithin(hit, at) || isWithin(hit, c.gameObject());
}

bool KeyFocus::homeWantsKeys() const {
    std::vector<Weak<Component>> handlers;
    collect<KeyHandler>(world_.root(), handlers);
    for (auto& w : handlers) {
        Component* c = w.get();
        if (!c) continue;
        if (dynamic_cast<KeyHandler*>(c)->wantsKeys() && handlerReachable(*c)) return true;
    }
    return false;
}

void KeyFocus::dispatch(const KeyEvent& e) {
    GameObject* f = focused();
    if (!f) {
        // A focus that became unreachable since the last frame is dropped first, so this key
        // already goes to the handlers.
        if (focused_.get()) focus(nullptr);
        std::vector<Weak<Component>> handlers;
        collect<KeyHandler>(world_.root(), handlers);
        // collect lists back to front, so the reverse walk asks the topmost first. Each entry is
        // checked again here because an onKey that declined the key may have destroyed, disabled
        // or covered the next one.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            Component* c = it->get();
            if (!c || c->isDestroying() || !c->isActiveAndEnabled()) continue;
            if (!handlerReachable(*c)) continue;
            if (dynamic_cast<KeyHandler*>(c)->onKey(e)) return;
        }
    } else {
        for (KeyFocusable* k : focusablesOf(*f))
            if (k->onFocusedKey(e)) return;
    }
    switch (e.key) {
    case Key::Tab:
        moveFocus(e.shift ? -1 : 1);
        break;
    case Key::Right:
        moveFocus(1);
        break;
    case Key::Left:
        moveFocus(-1);
        break;
    case Key::Down:
        moveFocusVertically(-1);
        break;
    case Key::Up:
        moveFocusVertically(1);
        break;
    case Key::Enter:
    case Key::Space:
        if (f) press(*f);
        else moveFocus(1);
        break;
    default:
        break;
    }
}

void KeyFocus::press(GameObject& control) {
    // Exactly what a tap at its centre does: the same receivers, sounds and checks.
    EventSystem::of(world_).tapNow(control.canvasCenter());
}

void KeyFocus::moveFocus(int step) {
    std::vector<GameObject*> order = focusOrder();
    if (order.empty()) return focus(nullptr);
    auto at = std::find(order.begin(), order.end(), focused_.get());
    const long n = long(order.size());
    long i = 0;
    // Also the case when nothing is focused: forward enters at the first control, backward at the
    // last.
    if (at == order.end()) {
        i = step > 0 ? 0 : n - 1;
    } else {
        i = (at - order.begin()) + step;
        if (i < 0 || i >= n) {
            if (homeWantsKeys()) return focus(nullptr); // back to the board
            // Adding n first keeps the operand from being negative, as % would keep the sign. With
            // five controls, -1 becomes 4 and 5 becomes 0.
            i = (i + n) % n;
        }
    }
    focus(order[size_t(i)]);
}

void KeyFocus::moveFocusVertically(int up) {
    GameObject* from = focused_.get();
    if (!from) return moveFocus(up > 0 ? -1 : 1);
    const Vec2 at = from->canvasCenter();
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* o : focusOrder()) {
        const Vec2 p = o->canvasCenter();
        // Multiplying by up makes the wanted direction positive, so one test serves both ways.
        const float dy = (p.y - at.y) * float(up);
        if (o == from || dy <= kRowTolerance) continue; // not on a row above (below)
        // the nearest row first, and on it the control most nearly in line
        const float score = dy + 2 * std::abs(p.x - at.x);
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    if (best) return focus(best);
    moveFocus(up > 0 ? -1 : 1); // no row further that way: on along the order
}

void KeyFocus::focus(GameObject* control) {
    GameObject* ring = ring_.get();
    if (!control) {
        focused_ = {};
        if (ring) ring->setActive(false);
        return;
    }
    GameObject& target = *control;
    focused_ = &target;
    // Scrolling comes before the corner test below, because the margin depends on where the
    // control lies on the canvas.
    if (ScrollView* sv = scrollViewOf(target)) sv->scrollIntoView(target, kScrollMargin);
    // round the control, or inside it where it meets the canvas's edge (the banner)
    const Rect r = target.localRect();
    const Affine2 m = target.localToCanvas();
    bool fits = true;
    for (Vec2 corner : {Vec2{r.x - kRingMargin, r.y - kRingMargin}, Vec2{r.x + r.width + kRingMargin, r.y + r.height + kRingMargin}})
        fits = fits && onCanvas(m.apply(corner));
    // One corner beyond the canvas is enough to switch to -1, which draws the ring just inside the
    // control's edge.
    const float margin = fits ? kRingMargin : -1;
    if (!ring) ring_ = &buildRingFrame(world_, target, "FocusRing", kRingColor, kRingWidth, margin);
    else fitRingFrame(*ring, target, margin);
}

void KeyFocus::onEndOfFrame() {
    GameObject* o = focused_.get();
    if (!o) {
        // The focused object was destroyed, so the weak reference is empty; a ring that outlived
        // it is hidden.
        if (GameObject* ring = ring_.get(); ring && ring->activeSelf()) ring->setActive(false);
        return;
    }
    if (!inOrder(o)) focus(nullptr);
}

} // namespace platform
