/*
 * Turns queued input into handler calls: onInput() takes the queue as one batch, and pointer
 * events are ray cast to find the objects they concern. A press fixes the receivers in current_
 * and clickReceiver_; drags and the release then follow those, wherever the finger has moved,
 * while a click also depends on where it lifts. held_ spans press to release, and hovering and
 * dragging happen only inside it. Receivers are weak references, so one freed midway is skipped.
 * Handlers get a copy of current_, so their changes to the event do not reach later steps.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyFocus.h"
#include "platform/ui/RectMask.h"

#include <algorithm>

namespace platform {

namespace {

// The nearest object from `from` upwards that takes any part of a drag.
GameObject* findDragObject(GameObject* from) {
    // Any one of the three interfaces is enough, so the start, the moves and the end of a drag all
    // go to one object, even if it implements only some of them.
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if ((dynamic_cast<DragHandler*>(c.get()) || dynamic_cast<DragStartHandler*>(c.get()) ||
                 dynamic_cast<EndDragHandler*>(c.get())) &&
                !c->isDestroying() && c->isActiveAndEnabled())
                return o;
    return nullptr;
}

} // namespace

// --- Queueing ---

void EventSystem::queuePress(Vec2 p, PointerButton button) {
    queue_.push_back({Kind::Press, p, button});
}
void EventSystem::queueMove(Vec2 p) {
    // The button here is only a filler: handleMove() and handleRelease() do not read it, and the
    // event keeps the button stored by the press.
    queue_.push_back({Kind::Move, p, PointerButton::Primary});
}
void EventSystem::queueRelease(Vec2 p) {
    queue_.push_back({Kind::Release, p, PointerButton::Primary});
}

void EventSystem::queueScroll(Vec2 p, Vec2 delta) {
    queue_.push_back({Kind::Scroll, p, PointerButton::Primary, delta});
}

void EventSystem::queueKey(KeyEvent key) {
    queue_.push_back({Kind::Key, {}, PointerButton::Primary, {}, key});
}

bool EventSystem::tapNow(Vec2 p) {
    // held_ stays set until a release has run its release, click and drag-end handlers, so a call
    // from one of those is refused too instead of overwriting current_ under it.
    if (held_ || !enabled_) return false;
    handlePress({Kind::Press, p, PointerButton::Primary});
    handleRelease({Kind::Release, p, PointerButton::Primary});
    return true;
}

void EventSystem::queueTap(Vec2 p) {
    queuePress(p);
    queueRelease(p);
}

void EventSystem::queueDrag(Vec2 from, Vec2 to, int steps) {
    queuePress(from);
    // At least one move is queued, and the last one lands on `to`: from x = 0 to 100 in 4 steps
    // gives 25, 50, 75 and 100.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        queueMove(from + (to - from) * (float(i) / float(steps)));
    queueRelease(to);
}

// --- Ray cast ---

void EventSystem::castInto(GameObject& o, const Affine2& parentToCanvas, Vec2 p,
                           std::vector<GameObject*>& hits) const {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    // One pass over the components, without allocating: this runs for every object.
    bool target = false, masks = false;
    for (auto& c : o.components()) {
        // A disabled component has no say, so a disabled CanvasGroup or RectMask leaves its
        // subtree as if it were not there.
        if (c->isDestroying() || !c->enabled()) continue;
        auto* f = dynamic_cast<RaycastFilter*>(c.get());
        if (!f) continue;
        switch (f->raycastRole()) {
        case RaycastRole::None:
            break;
        case RaycastRole::Target:
            target = true;
            break;
        case RaycastRole::PassAll:
            // Nothing has been added to hits yet, so this drops the object and its whole subtree
            // whatever the order of its components.
            return;
        case RaycastRole::Clip:
            masks = true;
            break;
        }
    }
    // The transform is carried down the walk rather than rebuilt from the root per object.
    Affine2 toCanvas = o.parent() ? parentToCanvas * o.localToParent() : o.localToCanvas();
    // Scaled to nothing (a pop-up about to grow in): it covers no point, nor do its children.
    bool inside = toCanvas.determinant() != 0 && o.localRect().contains(toCanvas.inverse().apply(p));
    // Only a mask prunes by rectangle. Without one the children are still walked, since they may
    // stick out of their parent.
    if (masks && !inside) return;
    // Added before its children, which are drawn over it, and once only, even with several
    // graphics on the object.
    if (inside && target) hits.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i)
        castInto(o.child(i), toCanvas, p, hits);
}

std::vector<GameObject*> EventSystem::raycastAll(Vec2 p) const {
    std::vector<GameObject*> hits;
    castInto(world_.root(), Affine2{}, p, hits);
    std::reverse(hits.begin(), hits.end()); // the walk is in drawing order: the last drawn is on top
    return hits;
}

RaycastResult EventSystem::raycast(Vec2 p) const {
    std::vector<GameObject*> hits;
    castInto(world_.root(), Affine2{}, p, hits);
    RaycastResult r;
    r.point = p;
    if (!hits.empty()) r.object = hits.back();
    return r;
}

// --- Dispatch ---

void EventSystem::onInput() {
    // Events queued by handlers run in the next frame, so a handler cannot loop the queue.
    std::deque<Queued> batch;
    batch.swap(queue_);
    // Tested after the swap, so events queued while disabled are discarded rather than delivered
    // on re-enabling.
    if (!enabled_) return;
    for (const Queued& q : batch) {
        switch (q.kind) {
        case Kind::Press:
            handlePress(q);
            break;
        case Kind::Move:
            handleMove(q);
            break;
        case Kind::Release:
            handleRelease(q);
            break;
        case Kind::Scroll:
            handleScroll(q);
            break;
        case Kind::Key:
            KeyFocus::of(world_).dispatch(q.key);
            break;
        }
    }
}

void EventSystem::updateHover(const RaycastResult& hit) {
    std::vector<GameObject*> chain;
    // With no finger down the chain stays empty, so everything entered before gets its exit.
    if (held_)
        for (GameObject* o = hit.gameObject(); o; o = o->parent())
            chain.push_back(o);
    auto inChain = [](const std::vector<GameObject*>& v, GameObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    std::vector<GameObject*> old;
    // Works on a copy, because an exit or enter handler may lead to changes in hovered_ while the
    // loops run.
    for (auto& w : hovered_)
        if (GameObject* o = w.get()) old.push_back(o);
    // Only the difference is reported, exits first: sliding from button A to button B in the same
    // panel exits A and enters B, and the panel hears nothing.
    for (GameObject* o : old)
        if (!inChain(chain, o)) {
            PointerEvent e = current_;
            forEachHandler<PointerExitHandler>(*o, [&](PointerExitHandler& h) { h.onPointerExit(e); });
        }
    for (GameObject* o : chain)
        if (!inChain(old, o)) {
            PointerEvent e = current_;
            forEachHandler<PointerEnterHandler>(*o, [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
        }
    hovered_.clear();
    for (GameObject* o : chain)
        hovered_.emplace_back(o);
}

void EventSystem::handlePress(const Queued& q) {
    // The earlier gesture is finished at its last known position, while current_ still holds its
    // receivers.
    if (held_) handleRelease({Kind::Release, current_.position, current_.button}); // a lost release
    RaycastResult hit = raycast(q.point);
    current_ = PointerEvent{};
    current_.button = q.button;
    current_.position = current_.pressPosition = q.point;
    current_.pressed = true;
    current_.pointerCurrentRaycast = current_.pointerPressRaycast = hit;
    // Must be set before updateHover(), which builds a chain only while the pointer is held.
    held_ = true;
    updateHover(hit);

    GameObject* target = hit.gameObject();
    GameObject* pressObj = findHandlerObject<PointerPressHandler>(target);
    GameObject* clickObj = findHandlerObject<PointerClickHandler>(target);
    // Falls back to the click object so that handleMove() can tell whether the drag belongs to the
    // pressed object even when nothing there handles presses.
    current_.pointerPress = pressObj ? pressObj : clickObj;
    current_.pointerDrag = findDragObject(target);
    // Kept apart from pointerPress, as the nearest press handler and the nearest click handler can
    // be different objects.
    clickReceiver_ = clickObj;
    eligibleForClick_ = clickObj != nullptr;
    if (pressObj) {
        PointerEvent e = current_;
        forEachHandler<PointerPressHandler>(*pressObj, [&](PointerPressHandler& h) { h.onPointerPress(e); });
    }
}

void EventSystem::handleMove(const Queued& q) {
    // Taken before the position is overwritten. Both are updated even with no finger down, so
    // pointerPosition() stays current.
    current_.delta = q.point - current_.position;
    current_.position = q.point;
    current_.pointerCurrentRaycast = raycast(q.point);
    if (!held_) return; // a finger that is not down is nowhere
    updateHover(current_.pointerCurrentRaycast);

    GameObject* dragObj = current_.pointerDrag.get();
    if (!dragObj) return;
    // Measured from the press, not from the last move: with a threshold of 5, two moves of 3 in
    // one direction start the drag on the second, at 6. Once set, dragging stays on even if the
    // finger returns.
    if (!current_.dragging && (q.point - current_.pressPosition).length() >= dragThreshold_) {
        current_.dragging = true;
        // Another object took the drag: the press no longer ends in a click.
        if (dragObj != current_.pointerPress.get()) eligibleForClick_ = false;
        PointerEvent e = current_;
        forEachHandler<DragStartHandler>(*dragObj, [&](DragStartHandler& h) { h.onDragStart(e); });
    }
    // The move that starts the drag also delivers its first onDrag. The receiver is looked up
    // again because onDragStart handlers have run in between.
    if (current_.dragging)
        if (GameObject* d = current_.pointerDrag.get()) {
            PointerEvent e = current_;
            forEachHandler<DragHandler>(*d, [&](DragHandler& h) { h.onDrag(e); });
        }
}

void EventSystem::handleRelease(const Queued& q) {
    if (!held_) return;
    current_.delta = q.point - current_.position;
    current_.position = q.point;
    current_.pointerCurrentRaycast = raycast(q.point);
    current_.pressed = false;
    // The search starts from the object hit by the press, so its release handler hears of the lift
    // even when the finger is elsewhere. If that object is gone, the press receiver stands in.
    GameObject* pressTarget = current_.pointerPressRaycast.gameObject();
    if (!pressTarget) pressTarget = current_.pointerPress.get();

    if (GameObject* r = findHandlerObject<PointerReleaseHandler>(pressTarget)) {
        PointerEvent e = current_;
        forEachHandler<PointerReleaseHandler>(*r, [&](PointerReleaseHandler& h) { h.onPointerRelease(e); });
    }
    GameObject* clickObj = clickReceiver_.get();
    // Click handlers are compared, not the hit objects: pressing a button's label and lifting over
    // its background still clicks the button.
    if (eligibleForClick_ && clickObj &&
        findHandlerObject<PointerClickHandler>(current_.pointerCurrentRaycast.gameObject()) == clickObj) {
        PointerEvent e = current_;
        forEachHandler<PointerClickHandler>(*clickObj, [&](PointerClickHandler& h) { h.onPointerClick(e); });
    }
    if (current_.dragging)
        if (GameObject* d = current_.pointerDrag.get()) {
            PointerEvent e = current_;
            forEachHandler<EndDragHandler>(*d, [&](EndDragHandler& h) { h.onEndDrag(e); });
        }
    // Cleared only after the handlers above, so they still see the gesture's state, but before
    // updateHover(), which then sends the exits.
    held_ = false;
    current_.dragging = false;
    current_.pointerPress = {};
    current_.pointerDrag = {};
    clickReceiver_ = {};
    eligibleForClick_ = false;
    updateHover({}); // the finger lifts: it leaves whatever it was over
}

void EventSystem::handleScroll(const Queued& q) {
    // A separate event leaves current_ alone, so turning the wheel during a drag does not disturb
    // the drag's position or delta.
    PointerEvent e;
    e.position = q.point;
    e.scrollDelta = q.delta;
    e.pressed = held_;
    e.pointerCurrentRaycast = raycast(q.point);
    if (GameObject* o = findHandlerObject<ScrollHandler>(e.pointerCurrentRaycast.gameObject()))
        forEachHandler<ScrollHandler>(*o, [&](ScrollHandler& h) { h.onScroll(e); });
}

void EventSystem::onObjectDestroyed(GameObject& object) {
    // Weak references answer nullptr once the object is freed; drop the hover entry now
    // so no exit event is sent to an object on its way out.
    std::erase_if(hovered_, [&](const Weak<GameObject>& w) { return w.get() == &object; });
}

} // namespace platform
