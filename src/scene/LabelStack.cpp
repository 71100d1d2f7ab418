#include "scene/LabelStack.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace scene {

namespace {
constexpr float kFarEnd = 4; // design units kept free at the end away from the grid
} // namespace

// Children are packed from the last one backwards: the last label sits at the right
// (or bottom) end and earlier ones follow to the left (or upwards). When the labels
// are longer than the stack (five numbers on a 10-wide line), all of them shrink
// alike until they fit, so the first number never runs off the strip.
void LabelStack::arrange() {
    auto& self = gameObject();
    const platform::Vec2 size = self.size();
    const bool across = axis == Axis::Horizontal;
    float length = 0;
    int shown = 0;
    for (size_t i = 0; i < self.childCount(); ++i) {
        platform::GameObject& child = self.child(i);
        if (!child.activeSelf()) continue;
        auto& rt = child.rect();
        // A label is as wide as its digits and a little taller than its font.
        if (auto* text = child.getComponent<platform::Text>()) {
            const float digits = float(text->text().size());
            rt.sizeDelta = {text->fontSize() * (0.62f * digits + 0.25f), text->fontSize() * 1.15f};
        }
        length += across ? rt.sizeDelta.x : rt.sizeDelta.y;
        ++shown;
    }
    // a little air at the far end too, so a shrunk first number does not touch the strip's edge
    const float farEnd = farEndMark && farEndMark->activeSelf() ? std::max(kFarEnd, markRoom) : kFarEnd;
    const float room = (across ? size.x : size.y) - padding - farEnd - spacing * float(std::max(shown - 1, 0));
    const float scale = length > room && length > 0 ? std::max(room, 0.f) / length : 1.f;
    float at = (across ? size.x * 0.5f : -size.y * 0.5f);
    at += across ? -padding : padding;
    for (size_t i = self.childCount(); i-- > 0;) {
        platform::GameObject& child = self.child(i);
        if (!child.activeSelf()) continue;
        auto& rt = child.rect();
        rt.setAnchors({0.5f, 0.5f});
        rt.pivot = {0.5f, 0.5f};
        rt.scale = {scale, scale, 1};
        if (across) {
            const float w = rt.sizeDelta.x * scale;
            rt.anchoredPosition = {at - w * 0.5f, 0};
            at -= w + spacing;
        } else {
            const float h = rt.sizeDelta.y * scale;
            rt.anchoredPosition = {0, at + h * 0.5f};
            at += h + spacing;
        }
    }
}

} // namespace scene
