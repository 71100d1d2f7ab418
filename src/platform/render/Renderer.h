// The one drawing path: turns a frame's draw list into pixels on a Surface with the
// software rasteriser, at the letterbox's scale, so the window and the offscreen PNG
// show exactly the same picture. Keeps the textures of the pictures it has seen and
// the font's glyphs between frames.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/Surface.h"

#include <map>
#include <memory>

namespace platform {

class Font;
class GameObject;

class Renderer {
  public:
    explicit Renderer(Font* font);   // nullptr: text is not drawn

    // Draws `list` onto `target`: the bars and the canvas background, then every command.
    void render(const DrawList& list, Surface& target, const Letterbox& box);
    // collectDrawList(root) then render.
    void renderTree(GameObject& root, Surface& target, const Letterbox& box);

    void setBackground(Color canvas, Color bars) { canvas_ = canvas, bars_ = bars; }
    size_t cachedTextures() const { return textures_.size(); }
    long long pixelsTouched() const { return touched_; }

  private:
    const Texture& textureFor(const std::shared_ptr<const Picture>& picture);
    void drawText(Rasterizer& r, const DrawCommand& c, const Affine2& toDevice);
    struct Cached {
        std::weak_ptr<const Picture> picture;
        Texture texture;
        unsigned lastUse = 0;
    };
    Font* font_;
    Color canvas_ = Color::hex(0xF5F0E6);
    Color bars_ = Color::hex(0x1E2430);
    std::map<const Picture*, Cached> textures_;
    unsigned frame_ = 0;
    long long touched_ = 0;
};

} // namespace platform
