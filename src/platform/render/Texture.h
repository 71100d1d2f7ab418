// A picture prepared for drawing: premultiplied 8-bit RGBA with a chain of halved
// copies, so a picture shown much smaller than its pixels stays smooth instead of
// sparkling. Rows are top first, as in the picture.
#pragma once

#include "platform/resources/Picture.h"

#include <cstdint>
#include <vector>

namespace platform {

class Texture {
  public:
    struct Level {
        int width = 0, height = 0;
        std::vector<std::uint8_t> px; // premultiplied RGBA, top row first
    };

    Texture() = default;
    explicit Texture(const Picture& picture);           // straight-alpha picture in
    // A white picture whose alpha is `alpha` (w * h bytes, top row first): a glyph.
    static Texture fromAlpha(int w, int h, const std::uint8_t* alpha, int pitch);

    bool empty() const { return levels_.empty(); }
    int width() const { return levels_.empty() ? 0 : levels_[0].width; }
    int height() const { return levels_.empty() ? 0 : levels_[0].height; }
    int levelCount() const { return int(levels_.size()); }
    const Level& level(int i) const { return levels_[size_t(i)]; }
    size_t byteSize() const;

  private:
    void buildChain();
    std::vector<Level> levels_;
};

} // namespace platform
