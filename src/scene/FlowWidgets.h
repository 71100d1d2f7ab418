// Small building blocks shared by the game-flow screens (menu, game additions,
// pop-ups): boxes, labels and captioned buttons on the design canvas, and the
// colours of those screens.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "ui/LanguageDictionary.h"

#include <string>

namespace scene::flow {


inline const char* say(const char* ja, const char* en) {
    return LanguageDictionary::IsJapanese() ? ja : en;
}

// A child placed by its centre relative to its parent's centre.
inline platform::GameObject& box(platform::World& w, platform::GameObject& parent, const std::string& name,
                                 platform::Vec2 pos, platform::Vec2 size) {
    platform::GameObject& o = w.createObject(name, &parent);
    o.rect().anchoredPosition = pos;
    o.rect().sizeDelta = size;
    return o;
}

inline platform::Text& label(platform::World& w, platform::GameObject& parent, const std::string& name,
                             const std::string& text, platform::Vec2 pos, platform::Vec2 size,
                             float fontSize = 34, platform::Color colour = kInk) {
    auto& t = box(w, parent, name, pos, size).addComponent<platform::Text>(text, fontSize);
    t.setColor(colour);
    t.setAlignment(platform::TextAlign::MiddleCenter);
    return t;
}

inline platform::Image& panel(platform::GameObject& o, platform::Color c, bool hit = false) {
    auto& img = o.addComponent<platform::Image>(c);
    img.setRaycastTarget(hit);
    return img;
}

// A coloured box with its caption that takes taps.
inline platform::Button& captionButton(platform::World& w, platform::GameObject& parent,
                                       const std::string& name, const std::string& caption,
                                       platform::Vec2 pos, platform::Vec2 size, platform::Color c) {
    platform::GameObject& o = box(w, parent, name, pos, size);
    auto& img = panel(o, c, true);
    label(w, o, "Label", caption, {0, 0}, size, 30, platform::Color::white());
    auto& b = o.addComponent<platform::Button>();
    b.setTargetGraphic(&img);
    return b;
}

} // namespace scene::flow
