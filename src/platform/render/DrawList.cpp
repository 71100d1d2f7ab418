#include "platform/render/DrawList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Markup.h"
#include "platform/ui/PictureRenderer.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace platform {

namespace {

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void word(std::uint64_t v) { h = (h ^ v) * 0x9E3779B97F4A7C15ull, h ^= h >> 29; }
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t v;
            std::memcpy(&v, b + i, 8);
            word(v);
        }
        std::uint64_t tail = n;
        for (; i < n; ++i) tail = (tail << 8) | b[i];
        word(tail);
    }
    void f(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        word(u);
    }
    void color(const Color& c) { f(c.r), f(c.g), f(c.b), f(c.a); }
};

void alignBox(TextAlign a, TextBox& box) {
    int i = int(a);
    box.hAlign = i % 3 == 0 ? HAlign::Left : i % 3 == 1 ? HAlign::Center : HAlign::Right;
    box.vAlign = i / 3 == 0 ? VAlign::Top : i / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
}

// The rectangle a picture of w x h fills inside r, keeping its shape.
Rect fitAspect(Rect r, int w, int h) {
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    float pa = float(w) / float(h), ra = r.width / r.height;
    if (pa > ra) {
        float nh = r.width / pa;
        return {r.x, r.y + (r.height - nh) / 2, r.width, nh};
    }
    float nw = r.height * pa;
    return {r.x + (r.width - nw) / 2, r.y, nw, r.height};
}

// A picture in world space: placed where the main camera sees its WorldTransform,
// as large as its object's rectangle times its world scale and the camera's
// perspective, turned by its z angle. Without a WorldTransform it fills its
// rectangle like an image; without a camera, world points are canvas points.
// The main camera, looked up once per walk (finding it walks the whole tree) and only
// when a world-space picture needs it.
struct CameraOnce {
    World* world = nullptr;
    bool looked = false;
    Camera* camera = nullptr;
    Camera* get() {
        if (!looked) camera = Camera::main(*world), looked = true;
        return camera;
    }
};

std::optional<DrawCommand> worldPiece(GameObject& o, PictureRenderer& pr, float alpha, CameraOnce& cameraOnce) {
    DrawCommand d;
    d.kind = DrawCommand::Kind::Quad;
    d.picture = pr.picture();
    d.color = pr.color();
    d.color.a *= alpha;
    if (!d.picture || d.color.a <= 0) return std::nullopt;
    Rect local = o.localRect();
    float flip = pr.flipX() ? -1.f : 1.f;
    auto* wt = o.getComponent<WorldTransform>();
    if (!wt) {
        d.toCanvas = o.localToCanvas() * Affine2::scale({flip, 1});
        d.local = local;
        return d;
    }
    float s = 1;
    Vec2 at = wt->position().xy();
    if (Camera* cam = cameraOnce.get()) at = cam->worldToCanvas(wt->position(), &s);
    if (s <= 0) return std::nullopt; // behind the camera
    Vec2 size = o.size();
    d.toCanvas = Affine2::translate(at) * Affine2::rotateDegrees(wt->eulerAngles().z) *
                 Affine2::scale({wt->scale().x * s * flip, wt->scale().y * s});
    d.local = {-size.x / 2, -size.y / 2, size.x, size.y};
    return d;
}

// What a component is to the renderer, worked out once per class: the walk runs
// every frame over every object, and most components draw nothing.
enum class Role { None, Image, Text, Picture, Group, Mask, Scroll };

Role roleOf(Component* c) {
    static std::unordered_map<const std::type_info*, Role> known;
    const std::type_info* t = &typeid(*c);
    auto it = known.find(t);
    if (it != known.end()) return it->second;
    Role r = dynamic_cast<Image*>(c)              ? Role::Image
             : dynamic_cast<Text*>(c)             ? Role::Text
             : dynamic_cast<PictureRenderer*>(c)  ? Role::Picture
             : dynamic_cast<CanvasGroup*>(c)      ? Role::Group
             : dynamic_cast<RectMask*>(c)         ? Role::Mask
             : dynamic_cast<ScrollView*>(c)       ? Role::Scroll
                                                  : Role::None;
    known.emplace(t, r);
    return r;
}

// The object's place, worked out from its parent's on the way down (the same sums
// as GameObject::localToCanvas, without walking back up for every object).
struct Placement {
    Affine2 toCanvas;
    Rect local;
};

Placement placeUnder(const GameObject& o, const Placement* parent) {
    const RectTransform& rt = o.rect();
    Vec2 s = rt.sizeDelta;
    Vec2 at = rt.anchoredPosition;
    if (parent) {
        const Rect& pr = parent->local;
        s = {(rt.anchorMax.x - rt.anchorMin.x) * pr.width + rt.sizeDelta.x, (rt.anchorMax.y - rt.anchorMin.y) * pr.height + rt.sizeDelta.y};
        float ax = rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x;
        float ay = rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y;
        at = Vec2{pr.x + ax * pr.width, pr.y + ay * pr.height} + rt.anchoredPosition;
    }
    Affine2 toParent = rt.rotation == 0 ? Affine2{rt.scale.x, 0, 0, rt.scale.y, at.x, at.y}
                                        : Affine2::translate(at) * Affine2::rotateDegrees(rt.rotation) * Affine2::scale({rt.scale.x, rt.scale.y});
    return {parent ? parent->toCanvas * toParent : toParent, {-rt.pivot.x * s.x, -rt.pivot.y * s.y, s.x, s.y}};
}

// Whether a clip rectangle lies wholly off the canvas (nothing below it can show).
bool offCanvas(const Placement& place, const Rect& canvas) {
    const Affine2& m = place.toCanvas;
    const Rect& r = place.local;
    Vec2 p[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    // a pixel of margin: the renderer rounds clips to whole pixels
    return x1 < canvas.x - 1 || x0 > canvas.x + canvas.width + 1 || y1 < canvas.y - 1 || y0 > canvas.y + canvas.height + 1;
}

struct Walk {
    DrawList& out;
    CameraOnce camera;
    Rect canvas;
};

void walk(GameObject& o, float alpha, Walk& w, const Placement& place) {
    if (!o.activeInHierarchy()) return;
    DrawList& out = w.out;
    bool draws = false, clips = false;
    for (auto& c : o.components()) {
        Role r = roleOf(c.get());
        if (r == Role::None || c->isDestroying() || !c->enabled()) continue;
        if (r == Role::Group) alpha *= static_cast<CanvasGroup*>(c.get())->alpha();
        else if (r == Role::Mask) clips = true;
        // A scroll view with no viewport of its own is its viewport, and clips.
        else if (r == Role::Scroll) clips |= static_cast<ScrollView*>(c.get())->viewport() == nullptr ||
                                              static_cast<ScrollView*>(c.get())->viewport() == &o;
        else draws = true;
    }
    // Nothing below shows: a group faded out, or a clip off the canvas (the closed
    // picker waiting below the screen).
    if (alpha <= 0 || (clips && offCanvas(place, w.canvas))) return;
    const Affine2& toCanvas = place.toCanvas;
    const Rect& local = place.local;
    for (auto& c : o.components()) {
        if (!draws) break;
        Role role = roleOf(c.get());
        if (role == Role::None || role == Role::Group || role == Role::Mask || role == Role::Scroll || c->isDestroying() ||
            !c->enabled())
            continue;
        if (role == Role::Image) {
            auto* img = static_cast<Image*>(c.get());
            DrawCommand d;
            d.kind = DrawCommand::Kind::Quad;
            d.toCanvas = toCanvas;
            d.color = img->shownColor(); // a button's state tint shows
            d.color.a *= alpha;
            const Picture* shown = img->shownPicture();
            if (shown) d.picture = img->overridePicture() ? img->overridePicture() : img->picture();
            d.local = (shown && img->preserveAspect()) ? fitAspect(local, shown->width, shown->height) : local;
            d.source = &o;
            if (shown && img->sliceBorder() > 0 && shown->width > 0 && shown->height > 0) {
                const float px = img->sliceBorder() * img->slicePixelsPerUnit();
                d.slice = {img->sliceBorder(), std::min(0.5f, px / float(shown->width)), std::min(0.5f, px / float(shown->height))};
            }
            if (d.color.a > 0) out.commands.push_back(std::move(d));
        } else if (role == Role::Picture) {
            if (auto d = worldPiece(o, *static_cast<PictureRenderer*>(c.get()), alpha, w.camera)) {
                d->source = &o;
                out.commands.push_back(std::move(*d));
            }
        } else if (role == Role::Text) {
            auto* txt = static_cast<Text*>(c.get());
            if (txt->text().empty()) continue;
            DrawCommand d;
            d.kind = DrawCommand::Kind::Text;
            d.toCanvas = toCanvas;
            d.local = local;
            d.color = txt->shownColor();
            float a = d.color.a * alpha;
            if (a <= 0) continue;
            // Runs come with a white base: untagged text takes the label's colour,
            // a colour tag keeps its own; the label's alpha applies to both.
            const Color lc = txt->shownColor();
            for (auto& r : txt->runs()) {
                bool untagged = r.color.r == 1 && r.color.g == 1 && r.color.b == 1;
                Color c = untagged ? lc.withAlpha(r.color.a * a) : r.color.withAlpha(r.color.a * a);
                d.runs.push_back({r.text, r.size, c, r.newLine});
            }
            d.box.width = local.width;
            d.box.height = local.height;
            alignBox(txt->alignment(), d.box);
            d.box.wrap = txt->wrap();
            d.box.bestFit = txt->bestFit();
            d.box.baseSize = txt->fontSize();
            d.box.minSize = txt->bestFitMinSize();
            d.box.maxSize = std::min(txt->bestFitMaxSize(), txt->fontSize()); // best fit only shrinks
            d.source = &o;
            out.commands.push_back(std::move(d));
        }
    }
    if (clips) {
        DrawCommand push;
        push.kind = DrawCommand::Kind::PushClip;
        push.toCanvas = toCanvas;
        push.local = local;
        push.source = &o;
        out.commands.push_back(std::move(push));
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = o.child(i);
        if (child.activeInHierarchy()) walk(child, alpha, w, placeUnder(child, &place));
    }
    if (clips) {
        DrawCommand pop;
        pop.kind = DrawCommand::Kind::PopClip;
        out.commands.push_back(std::move(pop));
    }
}

} // namespace

DrawList collectDrawList(GameObject& root) {
    DrawList out;
    Placement top{root.localToCanvas(), root.localRect()};
    GameObject& canvas = root.world().root();
    Walk w{out, {&root.world()}, {0, 0, canvas.rect().sizeDelta.x, canvas.rect().sizeDelta.y}};
    walk(root, 1, w, top);
    return out;
}

namespace {
void hashCommand(Hasher& h, const DrawCommand& c) {
    h.bytes(&c.kind, sizeof c.kind);
    const Affine2& m = c.toCanvas;
    h.f(m.a), h.f(m.b), h.f(m.c), h.f(m.d), h.f(m.tx), h.f(m.ty);
    h.f(c.local.x), h.f(c.local.y), h.f(c.local.width), h.f(c.local.height);
    h.color(c.color);
    h.f(c.slice.border), h.f(c.slice.u), h.f(c.slice.v);
    const Picture* p = c.picture.get();
    h.bytes(&p, sizeof p);
    for (auto& r : c.runs) {
        h.bytes(r.text.data(), r.text.size());
        h.f(r.size);
        h.color(r.color);
        h.bytes(&r.newLine, 1);
    }
    const TextBox& b = c.box;
    h.f(b.width), h.f(b.height), h.f(b.baseSize), h.f(b.minSize), h.f(b.maxSize), h.f(b.lineSpacing);
    int flags = int(b.hAlign) | int(b.vAlign) << 2 | int(b.wrap) << 4 | int(b.bestFit) << 5;
    h.bytes(&flags, sizeof flags);
}
} // namespace

std::uint64_t DrawList::fingerprint() const {
    Hasher h;
    for (auto& c : commands) hashCommand(h, c);
    return h.h;
}

std::uint64_t commandFingerprint(const DrawCommand& c) {
    Hasher h;
    hashCommand(h, c);
    return h.h;
}

} // namespace platform
