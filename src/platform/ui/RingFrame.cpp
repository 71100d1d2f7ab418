/*
 * Builds a ring from four bars and fits it over a parent. placeRingFrame hides, moves or builds
 * the ring a cursor holds; building and moving both end in fitRingFrame, so they place it alike.
 */
#include "platform/ui/RingFrame.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"

namespace platform {

GameObject& buildRingFrame(World& world, GameObject& parent, const std::string& name, Color color, float side,
                           float margin) {
    GameObject& ring = world.createObject(name, &parent);
    // Top, bottom, left, right: a bar stretches along the axis where its anchors differ, so its
    // size there is 0.
    const struct {
        Vec2 min, max, size;
    } sides[] = {{{0, 1}, {1, 1}, {0, side}}, {{0, 0}, {1, 0}, {0, side}}, {{0, 0}, {0, 1}, {side, 0}}, {{1, 0}, {1, 1}, {side, 0}}};
    for (auto& s : sides) {
        GameObject& bar = world.createObject("Side", &ring);
        bar.rect().anchorMin = s.min, bar.rect().anchorMax = s.max;
        // each bar lies inside the ring's rectangle, along its edge
        bar.rect().pivot = {s.min.x == s.max.x ? s.min.x : 0.5f, s.min.y == s.max.y ? s.min.y : 0.5f};
        bar.rect().sizeDelta = s.size;
        bar.addComponent<Image>(color).setRaycastTarget(false);
    }
    fitRingFrame(ring, parent, margin);
    return ring;
}

void fitRingFrame(GameObject& ring, GameObject& parent, float margin) {
    if (ring.parent() != &parent) ring.setParent(parent);
    ring.rect().stretch();
    // Added to the parent's size: a margin of 4 makes the ring 8 wider and taller.
    ring.rect().sizeDelta = {2 * margin, 2 * margin};
    ring.rect().anchoredPosition = {};
    ring.rect().scale = {1, 1, 1};
    ring.rect().rotation = 0;
    // Undoes the hiding placeRingFrame does without a target.
    ring.setActive(true);
    ring.setAsLastSibling();
}

void placeRingFrame(World& world, Weak<GameObject>& ring, GameObject* target, const std::string& name, Color color,
                    float side, float margin) {
    GameObject* shown = ring.get();
    if (!target) {
        if (shown) shown->setActive(false);
        return;
    }
    // name, color and side count only here; a ring that exists keeps its own.
    if (!shown) ring = &buildRingFrame(world, *target, name, color, side, margin);
    else fitRingFrame(*shown, *target, margin);
}

} // namespace platform
