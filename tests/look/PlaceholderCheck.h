// Finds the plain shapes that stand where a picture belongs: an object the player can
// tap (a raycast target or a button) or an icon slot (a small image) drawn as a bare
// untextured rectangle, a plain colour or the one-colour square that a missing picture
// falls back to. Deliberate plain panels are named in an allow-list; whole-screen
// backgrounds and dimmers are plain by design and pass on their size.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/views/ViewButton.h"

#include <string>
#include <string_view>
#include <vector>

namespace looktest {

struct Placeholder {
    std::string path; // the object's path from the root
    std::string why;
};

// "*" matches any run of characters (slashes too).
inline bool matches(std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return text.empty();
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= text.size(); ++i)
            if (matches(pattern.substr(1), text.substr(i))) return true;
        return false;
    }
    return !text.empty() && pattern[0] == text[0] && matches(pattern.substr(1), text.substr(1));
}

// A picture that is no picture: none at all, or the plain square of a missing one.
inline bool untextured(const platform::Picture* p) {
    if (!p || p->empty()) return true;
    if (p->width > 8 || p->height > 8) return false;
    for (size_t i = 4; i < p->rgba.size(); ++i)
        if (p->rgba[i] != p->rgba[i % 4]) return false;
    return true;
}

struct PlaceholderRules {
    std::vector<std::string> allowed;   // path patterns of deliberate plain panels
    float iconSlot = 160;               // images at most this wide and tall are icon slots
    platform::Vec2 screen{750, 1334};   // images this large (90% of both sides) are backgrounds
};

namespace detail {
inline void walk(platform::GameObject& o, float alpha, const PlaceholderRules& rules, std::vector<Placeholder>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* g = o.getComponent<platform::CanvasGroup>()) alpha *= g->alpha();
    if (alpha <= 0.02f) return;
    for (auto* img : o.getComponents<platform::Image>()) {
        if (!img->enabled() || img->shownColor().a * alpha <= 0.02f || !untextured(img->shownPicture())) continue;
        const platform::Vec2 size = o.size();
        if (size.x <= 0 || size.y <= 0) continue;
        if (size.x >= rules.screen.x * 0.9f && size.y >= rules.screen.y * 0.9f) continue; // a background
        std::string why;
        if (o.getComponent<platform::Button>() || o.getComponent<platform::ViewButton>()) why = "a button";
        else if (img->raycastTarget()) why = "a raycast target";
        else if (size.x <= rules.iconSlot && size.y <= rules.iconSlot) why = "an icon slot";
        if (why.empty()) continue;
        const std::string path = o.path();
        bool allowed = false;
        for (const auto& pattern : rules.allowed) allowed = allowed || matches(pattern, path);
        if (!allowed) out.push_back({path, why + " drawn as a plain shape"});
    }
    for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i), alpha, rules, out);
}
} // namespace detail

inline std::vector<Placeholder> findPlaceholders(platform::World& world, const PlaceholderRules& rules) {
    std::vector<Placeholder> out;
    platform::GameObject& root = world.root();
    for (size_t i = 0; i < root.childCount(); ++i) detail::walk(root.child(i), 1, rules, out);
    return out;
}

} // namespace looktest
