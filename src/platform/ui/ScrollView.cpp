#include "platform/ui/ScrollView.h"

#include "platform/engine/World.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectMask.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
Rect boundsOf(const Affine2& m, const Rect& r) {
    Vec2 corners[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()),
                       m.apply({r.x, r.y + r.height})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
} // namespace

void ScrollView::setContent(GameObject* content) {
    content_ = content;
}

void ScrollView::setViewport(GameObject* viewport) {
    viewport_ = viewport;
    if (viewport && !viewport->getComponent<RectMask>()) viewport->addComponent<RectMask>();
}

GameObject* ScrollView::view() const {
    GameObject* v = viewport_.get();
    return v ? v : &gameObject();
}

Rect ScrollView::viewBounds() const {
    return view()->localRect();
}

Rect ScrollView::contentBounds() const {
    GameObject* c = content_.get();
    if (!c) return viewBounds();
    if (auto* grid = c->getComponent<GridLayout>(); grid && grid->enabled())
        grid->apply(); // entries added this frame count
    Affine2 toView = view()->localToCanvas().inverse() * c->localToCanvas();
    return boundsOf(toView, c->localRect());
}

float ScrollView::verticalNormalizedPosition() const {
    Rect v = viewBounds(), c = contentBounds();
    float hidden = c.height - v.height;
    if (hidden <= 0) return v.y > c.y ? 1.f : 0.f;
    return (v.y - c.y) / hidden;
}

float ScrollView::horizontalNormalizedPosition() const {
    Rect v = viewBounds(), c = contentBounds();
    float hidden = c.width - v.width;
    if (hidden <= 0) return v.x > c.x ? 1.f : 0.f;
    return (v.x - c.x) / hidden;
}

void ScrollView::moveContentBy(Vec2 d) {
    GameObject* c = content_.get();
    if (!c || (d.x == 0 && d.y == 0)) return;
    // d is in the viewport's space; the anchored position lives in the content's parent's.
    Affine2 viewToCanvas = view()->localToCanvas();
    Affine2 canvasToParent = c->parent() ? c->parent()->localToCanvas().inverse() : Affine2{};
    Vec2 a = canvasToParent.apply(viewToCanvas.apply({0, 0}));
    Vec2 b = canvasToParent.apply(viewToCanvas.apply(d));
    c->rect().anchoredPosition = c->rect().anchoredPosition + (b - a);
    onValueChanged_.invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollView::setVerticalNormalizedPosition(float value) {
    Rect v = viewBounds(), c = contentBounds();
    float hidden = c.height - v.height;
    if (hidden <= 0) return;
    float wantMinY = v.y - std::clamp(value, 0.f, 1.f) * hidden;
    moveContentBy({0, wantMinY - c.y});
}

void ScrollView::setHorizontalNormalizedPosition(float value) {
    Rect v = viewBounds(), c = contentBounds();
    float hidden = c.width - v.width;
    if (hidden <= 0) return;
    float wantMinX = v.x - std::clamp(value, 0.f, 1.f) * hidden;
    moveContentBy({wantMinX - c.x, 0});
}

void ScrollView::scrollIntoView(const GameObject& child, float margin) {
    if (!content_.get()) return;
    const Rect v = viewBounds(), c = contentBounds();
    const Rect b = boundsOf(view()->localToCanvas().inverse() * child.localToCanvas(), child.localRect());
    // How far the content must move along one axis so [lo, hi] shows within [vlo, vhi],
    // and no further than its own ends allow.
    auto along = [margin](float lo, float hi, float vlo, float vhi, float clo, float chi) {
        float d = 0;
        if (hi + margin > vhi) d = vhi - (hi + margin);
        if (lo - margin + d < vlo) d = vlo - (lo - margin); // a part taller than the view shows its start
        return std::clamp(d, std::min(0.f, vhi - chi), std::max(0.f, vlo - clo));
    };
    Vec2 d{};
    if (vertical_ && c.height > v.height) d.y = -along(-(b.y + b.height), -b.y, -(v.y + v.height), -v.y, -(c.y + c.height), -c.y);
    if (horizontal_ && c.width > v.width) d.x = along(b.x, b.x + b.width, v.x, v.x + v.width, c.x, c.x + c.width);
    stopMovement();
    moveContentBy(d);
}

void ScrollView::onDragStart(PointerEvent& e) {
    dragStartPoint_ = e.pressPosition; // the content keeps to the finger from where it went down
    contentStart_ = {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    lastDragPoint_ = e.position;
    frameMove_ = {};
    velocity_ = {};
    dragging_ = true;
}

void ScrollView::onDrag(PointerEvent& e) {
    if (!content_.get()) return;
    Affine2 toView = view()->localToCanvas().inverse();
    Vec2 d = toView.apply(e.position) - toView.apply(dragStartPoint_);
    frameMove_ = frameMove_ + (toView.apply(e.position) - toView.apply(lastDragPoint_));
    lastDragPoint_ = e.position;
    Rect v = viewBounds(), c = contentBounds();
    // The content follows the finger: dragging up shows what lies further down.
    if (vertical_ && c.height > v.height)
        setVerticalNormalizedPosition(contentStart_.y - d.y / (c.height - v.height));
    if (horizontal_ && c.width > v.width)
        setHorizontalNormalizedPosition(contentStart_.x - d.x / (c.width - v.width));
}

void ScrollView::onEndDrag(PointerEvent&) {
    dragging_ = false;
    if (!inertia_) velocity_ = {};
}

void ScrollView::onScroll(PointerEvent& e) {
    if (!content_.get()) return;
    Rect v = viewBounds(), c = contentBounds();
    // Turning the wheel away from the user shows what lies above.
    if (vertical_ && c.height > v.height)
        setVerticalNormalizedPosition(verticalNormalizedPosition() +
                                      e.scrollDelta.y * sensitivity_ / (c.height - v.height));
    // A strip that only scrolls sideways takes the usual up-and-down wheel too: turning
    // it towards the user moves on to what lies to the right.
    const float dx = !vertical_ && e.scrollDelta.x == 0 ? e.scrollDelta.y : e.scrollDelta.x;
    if (horizontal_ && c.width > v.width)
        setHorizontalNormalizedPosition(horizontalNormalizedPosition() - dx * sensitivity_ / (c.width - v.width));
}

void ScrollView::update() {
    float dt = world().deltaTime();
    if (dt <= 0 || !content_.get()) return;
    if (dragging_) {
        // The finger's speed, smoothed over a few frames so one jerky frame does not fling.
        Vec2 now = frameMove_ / dt;
        float k = std::min(1.f, dt * 10);
        velocity_ = velocity_ + (now - velocity_) * k;
        frameMove_ = {};
        return;
    }
    if (!inertia_ || velocity_.length() < 1) {
        velocity_ = {};
        return;
    }
    Rect v = viewBounds(), c = contentBounds();
    Vec2 step = velocity_ * dt;
    if (vertical_ && c.height > v.height) {
        float h0 = verticalNormalizedPosition();
        setVerticalNormalizedPosition(h0 - step.y / (c.height - v.height));
        float h1 = verticalNormalizedPosition();
        if (h1 <= 0 || h1 >= 1) velocity_.y = 0; // stopped by an end
    } else {
        velocity_.y = 0;
    }
    if (horizontal_ && c.width > v.width) {
        setHorizontalNormalizedPosition(horizontalNormalizedPosition() - step.x / (c.width - v.width));
        float x1 = horizontalNormalizedPosition();
        if (x1 <= 0 || x1 >= 1) velocity_.x = 0;
    } else {
        velocity_.x = 0;
    }
    velocity_ = velocity_ * std::pow(deceleration_, dt);
}

} // namespace platform
