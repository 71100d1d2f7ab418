#include "scene/LabelStack.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace scene {

// Children are packed from the last one backwards: the last label sits at the right
// (or bottom) end and earlier ones follow to the left (or upwards).
void LabelStack::arrange() {
    auto& self = gameObject();
    const platform::Vec2 size = self.size();
    float at = (axis == Axis::Horizontal ? size.x * 0.5f : -size.y * 0.5f);
    at += axis == Axis::Horizontal ? -padding : padding;
    for (size_t i = self.childCount(); i-- > 0;) {
        platform::GameObject& child = self.child(i);
        if (!child.activeSelf()) continue;
        auto& rt = child.rect();
        // A label is as wide as its digits and a little taller than its font.
        if (auto* text = child.getComponent<platform::Text>()) {
            const float digits = float(text->text().size());
            rt.sizeDelta = {text->fontSize() * (0.62f * digits + 0.25f), text->fontSize() * 1.15f};
        }
        rt.setAnchors({0.5f, 0.5f});
        rt.pivot = {0.5f, 0.5f};
        if (axis == Axis::Horizontal) {
            const float w = rt.sizeDelta.x;
            rt.anchoredPosition = {at - w * 0.5f, 0};
            at -= w + spacing;
        } else {
            const float h = rt.sizeDelta.y;
            rt.anchoredPosition = {0, at + h * 0.5f};
            at += h + spacing;
        }
    }
}

} // namespace scene
