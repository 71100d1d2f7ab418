// The screen check: looks at what one frame of a world draws, as a player would see
// it on the 750 x 1334 canvas, and names every object that is
//   - off the canvas (a mask that clips it on purpose keeps it in),
//   - a tap target that a tap at its own centre does not reach (something lies over it),
//   - a text whose laid-out lines do not fit its rectangle, or that another opaque
//     graphic or text is drawn over.
// A piece wholly off the canvas is parked out of view on purpose when its parent is a
// whole screen or is off the canvas too; beside a parent that shows, it has fallen off.
// Only the top layer is judged: whatever is drawn before the last backdrop (a graphic
// over the whole canvas that is opaque or catches taps: a screen's background, a
// pop-up's dimmer) is behind it on purpose.
//
//     platform::Font& font = ...;
//     for (const screencheck::Fault& f : screencheck::checkScreen(world, "museum ja 750x1334", font))
//         ADD_FAILURE() << f.line();
//
// No test framework in here, so the benchmark and other tests can use it too.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace screencheck {

inline constexpr float kCanvasW = 750, kCanvasH = 1334;
inline constexpr float kTolerance = 1;       // design units a shape may stray (rounding, antialiasing)
inline constexpr float kOpaque = 0.6f;       // alpha from which a graphic hides what is under it

struct Fault {
    std::string screen; // the state's name
    std::string path;   // the object's path in the tree
    std::string what;   // what failed
    std::string line() const { return screen + ": " + path + ": " + what; }
};

// An axis-aligned box on the canvas (y up).
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 - x0 <= 0 || y1 - y0 <= 0; }
    Box operator&(const Box& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // Overlaps by more than the tolerance both ways.
    bool overlaps(const Box& o) const {
        Box i = *this & o;
        return i.x1 - i.x0 > kTolerance && i.y1 - i.y0 > kTolerance;
    }
    bool covers(const Box& o) const {
        return x0 <= o.x0 + kTolerance && y0 <= o.y0 + kTolerance && x1 >= o.x1 - kTolerance && y1 >= o.y1 - kTolerance;
    }
    std::string str() const {
        auto f = [](float v) { return std::to_string(int(std::lround(v))); };
        return "(" + f(x0) + "," + f(y0) + ")-(" + f(x1) + "," + f(y1) + ")";
    }
};

inline Box canvasBox() { return {0, 0, kCanvasW, kCanvasH}; }

// The system's font, or nullptr with the reason in `error` (a test then skips).
inline std::unique_ptr<platform::Font> openFont(std::string* error) {
    auto path = platform::findFont(platform::defaultFontDirs(), error);
    return path ? platform::Font::open(*path, error) : nullptr;
}

inline Box boundsOf(const platform::Affine2& m, const platform::Rect& r) {
    platform::Vec2 p[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()),
                           m.apply({r.x, r.y + r.height})};
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p)
        b.x0 = std::min(b.x0, q.x), b.y0 = std::min(b.y0, q.y), b.x1 = std::max(b.x1, q.x), b.y1 = std::max(b.y1, q.y);
    return b;
}

// Where an object lies on the canvas.
inline Box boxOf(const platform::GameObject& o) { return boundsOf(o.localToCanvas(), o.localRect()); }

// The part of a picture that shows (alpha above a trace), as fractions of its size, y up.
// Kept by the picture itself, so a later picture at the same address is not mistaken for it.
inline platform::Rect opaquePart(const std::shared_ptr<const platform::Picture>& picture) {
    static std::map<std::shared_ptr<const platform::Picture>, platform::Rect> known;
    if (auto it = known.find(picture); it != known.end()) return it->second;
    const platform::Picture& p = *picture;
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int row = 0; row < p.height; ++row) {
        const std::uint8_t* px = p.rowTopDown(row);
        for (int x = 0; x < p.width; ++x)
            if (px[x * 4 + 3] > 12) {
                const int y = p.height - 1 - row;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    platform::Rect r{0, 0, 0, 0};
    if (x1 >= 0 && p.width > 0 && p.height > 0)
        r = {float(x0) / float(p.width), float(y0) / float(p.height), float(x1 - x0 + 1) / float(p.width),
             float(y1 - y0 + 1) / float(p.height)};
    known[picture] = r;
    return r;
}

// What one frame draws, with each piece's place on the canvas.
struct Piece {
    const platform::DrawCommand* command = nullptr;
    const platform::GameObject* source = nullptr;
    size_t order = 0;    // in drawing order
    Box clip;            // the masks above it
    Box shown;           // its visible extent (opaque part of its picture, glyphs of a text), clipped
    Box whole;           // the same before the masks
    std::vector<Box> glyphs; // a text's glyph boxes, clipped
    platform::TextLayout layout;
};

namespace detail {

inline bool isDescendant(const platform::GameObject* o, const platform::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Does quad `q` show an opaque pixel anywhere in `area` (canvas units)?
inline bool opaqueIn(const Piece& q, const Box& area) {
    const platform::DrawCommand& c = *q.command;
    if (c.color.a < kOpaque) return false;
    if (!c.picture) return !(area & q.shown).empty();
    const platform::Affine2 inv = c.toCanvas.inverse();
    const platform::Picture& pic = *c.picture;
    const float w = area.x1 - area.x0, h = area.y1 - area.y0;
    const int nx = std::clamp(int(w / 2), 2, 24), ny = std::clamp(int(h / 2), 2, 24);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            platform::Vec2 p{area.x0 + w * (float(i) + 0.5f) / float(nx), area.y0 + h * (float(j) + 0.5f) / float(ny)};
            platform::Vec2 l = inv.apply(p);
            float u = (l.x - c.local.x) / c.local.width, v = (l.y - c.local.y) / c.local.height;
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            int px = std::clamp(int(u * float(pic.width)), 0, pic.width - 1);
            int py = std::clamp(int(v * float(pic.height)), 0, pic.height - 1);
            if (pic.pixel(px, py).a * c.color.a >= kOpaque) return true;
        }
    return false;
}

inline bool tapHandler(const platform::GameObject& o) {
    for (auto& c : o.components()) {
        if (c->isDestroying() || !c->enabled()) continue;
        if (dynamic_cast<platform::Button*>(c.get()) || dynamic_cast<platform::PointerClickHandler*>(c.get()) ||
            dynamic_cast<platform::PointerPressHandler*>(c.get()))
            return true;
    }
    return false;
}

inline bool raycastTarget(const platform::GameObject& o) {
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<platform::Graphic*>(c.get()); g && !c->isDestroying() && c->enabled() && g->raycastTarget())
            return true;
    return false;
}

// The part of the canvas where `o` can be seen: inside every mask above it.
inline Box visibleArea(const platform::GameObject& o) {
    Box area{-1e9f, -1e9f, 1e9f, 1e9f};
    for (const platform::GameObject* a = o.parent(); a; a = a->parent()) {
        bool clips = false;
        for (auto& c : a->components()) {
            if (c->isDestroying() || !c->enabled()) continue;
            if (auto* f = dynamic_cast<platform::RaycastFilter*>(c.get()); f && f->raycastRole() == platform::RaycastRole::Clip)
                clips = true;
            if (auto* sv = dynamic_cast<platform::ScrollView*>(c.get()); sv && (!sv->viewport() || sv->viewport() == a))
                clips = true;
        }
        if (clips) area = area & boundsOf(a->localToCanvas(), a->localRect());
    }
    return area;
}

inline Box rectOf(const platform::GameObject& o) { return boundsOf(o.localToCanvas(), o.localRect()); }

inline bool whollyOff(const Box& b) {
    return !b.empty() && (b.x1 <= kTolerance || b.x0 >= kCanvasW - kTolerance || b.y1 <= kTolerance ||
                          b.y0 >= kCanvasH - kTolerance);
}

// Parked out of view on purpose: wholly off the canvas, and so is its parent, or its
// parent is a whole screen (a drawer below the screen, a button waiting to slide in).
// A piece wholly off beside a parent the player sees has fallen off its group.
inline bool parked(const platform::GameObject& o) {
    if (!whollyOff(rectOf(o))) return false;
    const platform::GameObject* p = o.parent();
    return !p || rectOf(*p).covers(canvasBox()) || whollyOff(rectOf(*p));
}

// Tap targets: objects that catch the ray and hand the tap to a handler on themselves
// or above them (a board's cells hand theirs to the board).
inline void collectTargets(platform::GameObject& o, std::vector<platform::GameObject*>& out, bool handled = false) {
    if (!o.activeInHierarchy() || o.isDestroying()) return;
    handled |= tapHandler(o);
    if (handled && raycastTarget(o)) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i)
        collectTargets(o.child(i), out, handled);
}

// Every object in depth-first (drawing) order.
inline void order(const platform::GameObject& o, std::unordered_map<const platform::GameObject*, size_t>& out) {
    out.emplace(&o, out.size());
    for (size_t i = 0; i < o.childCount(); ++i)
        order(o.child(i), out);
}

} // namespace detail

// The pieces of `list` placed on the canvas; texts are laid out with `font`.
inline std::vector<Piece> placePieces(const platform::DrawList& list, platform::Font& font) {
    std::vector<Piece> out;
    std::vector<Box> clips{Box{-1e9f, -1e9f, 1e9f, 1e9f}};
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const platform::DrawCommand& c = list.commands[i];
        using K = platform::DrawCommand::Kind;
        if (c.kind == K::PushClip) {
            clips.push_back(clips.back() & boundsOf(c.toCanvas, c.local));
            continue;
        }
        if (c.kind == K::PopClip) {
            if (clips.size() > 1) clips.pop_back();
            continue;
        }
        Piece p;
        p.command = &c;
        p.source = c.source;
        p.order = i;
        p.clip = clips.back();
        if (c.kind == K::Quad) {
            platform::Rect r = c.local;
            if (c.picture) {
                platform::Rect f = opaquePart(c.picture);
                r = {r.x + f.x * r.width, r.y + f.y * r.height, f.width * r.width, f.height * r.height};
            }
            p.whole = boundsOf(c.toCanvas, r);
        } else {
            // Laid out in the object's own units; glyph places are from the box's top-left, y down.
            p.layout = platform::layoutText(font, c.runs, c.box, 1);
            Box all{1e9f, 1e9f, -1e9f, -1e9f};
            const float top = c.local.y + c.local.height;
            for (const platform::PlacedGlyph& g : p.layout.glyphs) {
                const auto& gl = font.glyph(g.codepoint, g.pixelSize);
                if (gl.width == 0 || gl.height == 0) continue;
                platform::Rect gr{c.local.x + g.x, top - g.y - float(gl.height), float(gl.width), float(gl.height)};
                Box b = boundsOf(c.toCanvas, gr);
                p.glyphs.push_back(b & p.clip);
                all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
            }
            p.whole = all.empty() ? Box{} : all;
        }
        p.shown = p.whole & p.clip;
        out.push_back(std::move(p));
    }
    return out;
}

// Checks what `world` draws now. `screen` names the state in the faults.
inline std::vector<Fault> checkScreen(platform::World& world, const std::string& screen, platform::Font& font) {
    std::vector<Fault> faults;
    auto fault = [&](const platform::GameObject* o, std::string what) {
        faults.push_back({screen, o ? o->path() : "?", std::move(what)});
    };
    platform::DrawList list = platform::collectDrawList(world.root());
    std::vector<Piece> pieces = placePieces(list, font);
    const Box canvas = canvasBox();

    // --- The top layer: from the last backdrop on ---
    size_t first = 0;
    const platform::GameObject* backdrop = nullptr;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (p.command->kind != platform::DrawCommand::Kind::Quad || !p.shown.covers(canvas)) continue;
        const bool catches = p.source && detail::raycastTarget(*p.source);
        if (p.command->color.a >= 0.95f || (catches && p.command->color.a >= 0.3f)) first = i, backdrop = p.source;
    }

    for (size_t i = first; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const platform::GameObject* o = p.source;
        const bool text = p.command->kind == platform::DrawCommand::Kind::Text;
        // --- On the canvas ---
        const bool away = detail::whollyOff(p.shown) && o && detail::parked(*o);
        if (!p.shown.empty() && !away && !canvas.covers(p.shown) && !p.shown.covers(canvas))
            fault(o, std::string(text ? "text" : "graphic") + " off the canvas: " + p.shown.str());
        if (!text) continue;
        // --- The text's lines fit its rectangle ---
        const platform::DrawCommand& c = *p.command;
        const Box rect = boundsOf(c.toCanvas, c.local);
        if (!p.layout.fits || (!p.whole.empty() && !rect.covers(p.whole)))
            fault(o, "text does not fit its rectangle: lines " + p.whole.str() + " in " + rect.str());
        // --- Nothing drawn over it ---
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& q = pieces[j];
            if (q.shown.empty() || !q.shown.overlaps(p.shown)) continue;
            // a tint over the whole canvas (the night overlay) darkens, it does not hide
            if (q.shown.covers(canvas) && !(q.source && detail::raycastTarget(*q.source))) continue;
            bool over = false;
            for (const Box& g : p.glyphs) {
                if (g.empty()) continue;
                if (q.command->kind == platform::DrawCommand::Kind::Text) {
                    for (const Box& h : q.glyphs)
                        if (h.overlaps(g)) over = true;
                } else if (q.shown.overlaps(g) && detail::opaqueIn(q, g & q.shown)) {
                    over = true;
                }
                if (over) break;
            }
            if (over) {
                fault(o, "text \"" + (c.runs.empty() ? std::string() : c.runs.front().text) + "\" covered by " +
                             (q.source ? q.source->path() : "?"));
                break;
            }
        }
    }

    // --- Every tap target answers a tap at its centre ---
    std::unordered_map<const platform::GameObject*, size_t> drawOrder;
    detail::order(world.root(), drawOrder);
    std::vector<platform::GameObject*> targets;
    detail::collectTargets(world.root(), targets);
    auto& input = platform::EventSystem::of(world);
    for (platform::GameObject* t : targets) {
        // behind the backdrop (a screen below, a board under a pop-up): out of reach on purpose
        if (backdrop && drawOrder[t] < drawOrder[backdrop] && !detail::isDescendant(backdrop, t)) continue;
        const Box b = detail::rectOf(*t);
        if (b.empty() || b.covers(canvas) || detail::parked(*t)) continue; // collapsed, a catch-all, parked away
        const platform::Vec2 centre = t->canvasCenter();
        const Box seen = detail::visibleArea(*t);
        if (centre.x < seen.x0 || centre.x > seen.x1 || centre.y < seen.y0 || centre.y > seen.y1) continue; // scrolled away
        std::vector<platform::GameObject*> hits = input.raycastAll(centre);
        if (std::find(hits.begin(), hits.end(), t) == hits.end()) continue; // masked out (scrolled away) or ignoring taps
        if (centre.x < 0 || centre.x > kCanvasW || centre.y < 0 || centre.y > kCanvasH) {
            fault(t, "its centre is off the canvas");
            continue;
        }
        platform::GameObject* top = hits.front();
        if (!detail::isDescendant(top, t))
            fault(t, "a tap at its centre hits " + top->path() + " instead");
    }
    return faults;
}

} // namespace screencheck
