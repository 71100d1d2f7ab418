// A picture prepared for drawing: premultiplied 8-bit RGBA with a chain of halved
// copies, so a picture shown much smaller than its pixels stays smooth instead of
// sparkling. Rows are top first, as in the picture. The halved copies are made the
// first time a level is asked for: most pictures are never drawn smaller.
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
    int levelCount() const { return count_; }          // the whole chain, made or not
    const Level& level(int i) const;                   // makes the chain down to level i
    size_t byteSize() const;                           // of the levels made so far

  private:
    void start(Level top);
    mutable std::vector<Level> levels_; // grows as levels are asked for (reserved: never moves)
    int count_ = 0;
};

} // namespace platform
