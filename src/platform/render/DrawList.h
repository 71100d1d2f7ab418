// What one frame draws, in order: the object tree walked back to front (a parent
// before its children, siblings in order, components in order), turned into plain
// commands. The walk is cheap, so the app builds a list every frame and compares its
// fingerprint with the last one to know whether anything needs drawing at all.
#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/TextLayout.h"
#include "platform/resources/Picture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GameObject;

struct DrawCommand {
    enum class Kind { Quad, Text, PushClip, PopClip };
    Kind kind = Kind::Quad;
    Affine2 toCanvas;                          // the object's space to canvas points
    Rect local;                                // the rectangle drawn, in the object's space
    Color color;                               // straight alpha, group alphas included
    std::shared_ptr<const Picture> picture;    // quads: nullptr draws the plain colour
    Slice slice;                               // quads: a picture drawn in nine pieces
    std::vector<StyledRun> runs;               // text
    TextBox box;                               // text
    const GameObject* source = nullptr;        // the object that drew it (for checks; not drawn)
};

struct DrawList {
    std::vector<DrawCommand> commands;
    std::uint64_t fingerprint() const;         // equal lists give equal fingerprints
};

// One command's own fingerprint (what it draws, not where it is in the list).
std::uint64_t commandFingerprint(const DrawCommand& c);

// Walks the tree below (and including) `root`: active objects only, their enabled
// Images and Texts, RectMasks as clips, CanvasGroup alphas multiplied down the tree.
DrawList collectDrawList(GameObject& root);

} // namespace platform
