// Small building blocks shared by the game-flow screens (menu, game additions,
// pop-ups): boxes, labels and captioned buttons on the design canvas, and the
// colours of those screens.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/ArtKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"
#include "ui/LanguageDictionary.h"
#include "ui/OptionTextSize.h"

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

// A label that grows to `large` with the large-text option (best fit: from `largeMin`
// up), in a rectangle of `largeBox` when the large text needs more room.
inline platform::Text& grows(platform::Text& t, float large, float largeMin = 0, platform::Vec2 largeBox = {}) {
    auto& g = t.gameObject().addComponent<OptionTextSize>();
    g.normalSize = t.fontSize();
    g.largeSize = large;
    g.normalMinSize = t.bestFitMinSize();
    g.largeMinSize = largeMin > 0 ? largeMin : t.bestFitMinSize();
    g.largeBox = largeBox;
    return t;
}

// The sizes of a button's caption.
inline constexpr float kButtonCaption = 30, kButtonCaptionLarge = 35;

inline platform::Image& panel(platform::GameObject& o, platform::Color c, bool hit = false) {
    auto& img = o.addComponent<platform::Image>(c);
    img.setRaycastTarget(hit);
    return img;
}

// An art kit picture on an image (tinted by the image's colour), drawn in nine pieces
// when the kit made it to stretch, so its rounded corners keep their shape.
inline platform::Image& pictured(platform::World& w, platform::Image& img, const std::string& path) {
    img.setPicture(scene::picture(w, path, platform::Color::white()));
    img.setSlice(platform::ArtKit::slice(path));
    return img;
}

// A pop-up's card: rounded, with a shadow, in `c`.
inline platform::Image& card(platform::World& w, platform::GameObject& o, platform::Color c = platform::Color::white(),
                             bool hit = false) {
    return pictured(w, panel(o, c, hit), "ui/card");
}

// A rounded button in colour `c` with its caption, that takes taps.
inline platform::Button& captionButton(platform::World& w, platform::GameObject& parent,
                                       const std::string& name, const std::string& caption,
                                       platform::Vec2 pos, platform::Vec2 size, platform::Color c) {
    platform::GameObject& o = box(w, parent, name, pos, size);
    auto& img = pictured(w, panel(o, c, true), "ui/button");
    // One line: a large caption too long for its button shrinks, but never below the normal size.
    auto& text = label(w, o, "Label", caption, {0, 1}, size, kButtonCaption, platform::Color::white());
    text.setWrap(false);
    text.setBestFit(true);
    text.setBestFitRange(kButtonCaption, kButtonCaption);
    grows(text, kButtonCaptionLarge, kButtonCaption);
    auto& b = o.addComponent<platform::Button>();
    b.setTargetGraphic(&img);
    return b;
}

// A white icon (tinted `ink`) of `size`, at `at` from the parent's centre; takes no taps.
inline platform::Image& icon(platform::World& w, platform::GameObject& parent, const std::string& path,
                             platform::Color ink, platform::Vec2 size, platform::Vec2 at = {0, 0}) {
    platform::GameObject& o = box(w, parent, "Icon", at, size);
    auto& img = panel(o, ink);
    img.setPicture(scene::picture(w, path, ink));
    img.setPreserveAspect(true);
    return img;
}

// The white back arrow at the left end of a captioned "Back" button.
inline platform::Image& backArrow(platform::World& w, platform::GameObject& button) {
    const platform::Vec2 size = button.rect().sizeDelta;
    return icon(w, button, "ui/icon_back", platform::Color::white(), {48, 48}, {-size.x / 2 + 46, 1});
}

// The lesson's pointing hand: its fingertip is at (0.4, 0.94) of the picture, so the
// hand's centre lies this far from the point it touches (turned upside down, pointing
// down from above, the other way).
inline platform::Vec2 handFromTip(float size, bool pointingDown = false) {
    const platform::Vec2 up{0.1f * size, -0.44f * size};
    return pointingDown ? platform::Vec2{-up.x, -up.y} : up;
}

// A pointer showing the hand, whose fingertip touches `tip` (a point relative to the
// parent's centre). Takes no taps.
inline platform::GameObject& hand(platform::World& w, platform::GameObject& parent, const std::string& name,
                                  platform::Vec2 tip, float size = 96, bool pointingDown = false) {
    platform::GameObject& o = box(w, parent, name, tip + handFromTip(size, pointingDown), {size, size});
    if (pointingDown) o.rect().rotation = 180;
    panel(o, platform::Color::white()).setPicture(scene::picture(w, "ui/hand", kCoral));
    return o;
}

// A round white button with an icon in `ink` that takes taps.
inline platform::Button& iconButton(platform::World& w, platform::GameObject& parent, const std::string& name,
                                    const std::string& iconPath, platform::Vec2 pos, platform::Vec2 size,
                                    platform::Color ink = kInk, platform::Color back = platform::Color::white()) {
    platform::GameObject& o = box(w, parent, name, pos, size);
    auto& img = panel(o, back, true);
    img.setPicture(scene::picture(w, "ui/button_round", back));
    icon(w, o, iconPath, ink, size * 0.6f, {0, size.y / 48}); // on the button's raised face
    auto& b = o.addComponent<platform::Button>();
    b.setTargetGraphic(&img);
    return b;
}

} // namespace scene::flow
