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
        // Rows the same as the row above them share its number: sameAs[y] is the first
        // row of the run of equal rows y is in (a stripe or a plain stretch).
        std::vector<int> sameAs;
        // What the 2 x 2 texels from (x, y) hold, at x + y * width: kClearBlock when all
        // four are see-through, kPlainBlock when all four are the same, kRowsBlock when
        // each row is one colour, kColumnsBlock when each column is, else kMixedBlock.
        // Made the first time a turned picture is drawn from the level (blocks()).
        mutable std::vector<std::uint8_t> blockKinds;
        const std::vector<std::uint8_t>& blocks() const;
        // How many rings of texels round the edge are wholly see-through (up to 4), as
        // round a coin or a hand: a turned picture's edge pixels read only those.
        int clearRings() const;
        mutable int clearRings_ = -1;
        // An outline round everything a turned picture can draw: for each direction k
        // (kHullSides of them, evenly round the circle from +x), the farthest the
        // sample point (texels, y down) of a pixel that reads a block that is not see-
        // through can lie along it. A pixel beyond any of them draws nothing: a round
        // coin's corners are passed over. Empty for a picture smaller than 2 x 2.
        static constexpr int kHullSides = 8;
        // Direction k: cos and sin of k turns of 360 / kHullSides degrees (as floats),
        // worked out once.
        struct Direction {
            float x = 0, y = 0;
        };
        static const Direction& hullDirection(int k);
        const std::vector<float>& hull() const;
        mutable std::vector<float> hull_;
        // A turned picture is walked a little past its outline: its sides pushed out by
        // this many texels.
        static constexpr double kHullSpare = 1.0 / 32;
        // The corners of the outline so pushed out (sample points in texels): where two
        // of its sides cross within all the others. Empty without an outline.
        struct Corner {
            double u = 0, v = 0;
        };
        const std::vector<Corner>& outlineCorners() const;
        mutable std::vector<Corner> corners_;
        mutable bool cornersMade_ = false;
        // A disc round the middle of the sample points (as for the outline) whose
        // blocks are four opaque texels each: a turned picture lays every pixel whose
        // point lies in it wholly opaque, so what was drawn there before is painted
        // over. Radius 0 when there is none (a picture with see-through middle, or
        // smaller than 2 x 2).
        struct Core {
            float x = 0, y = 0, radius = 0;
        };
        const Core& opaqueCore() const;
        mutable Core core_;
        mutable bool coreMade_ = false;
        // Where each row's texels that are not wholly see-through (all four bytes 0)
        // lie: [from, to), empty (from = width, to = 0) for a row with none. A straight
        // picture walks only the pixels that read them (a figure's sides are passed over).
        struct Shown {
            int from = 0, to = 0;
        };
        const std::vector<Shown>& shownInRows() const;
        mutable std::vector<Shown> shown_;
        // The texels with their channels 16 bits apart (0 and 2 in the low half, 1 and 3
        // in the high one), ready to be weighted: made for pictures drawn turned.
        const std::vector<std::uint64_t>& spread() const;
        mutable std::vector<std::uint64_t> spread_;
    };
    static constexpr std::uint8_t kClearBlock = 0, kPlainBlock = 1, kMixedBlock = 2, kRowsBlock = 3,
                                  kColumnsBlock = 4;

    Texture() = default;
    explicit Texture(const Picture& picture); // straight-alpha picture in
    // A white picture whose alpha is `alpha` (w * h bytes, top row first): a glyph.
    static Texture fromAlpha(int w, int h, const std::uint8_t* alpha, int pitch);

    bool empty() const { return levels_.empty(); }
    int width() const { return levels_.empty() ? 0 : levels_[0].width; }
    int height() const { return levels_.empty() ? 0 : levels_[0].height; }
    int levelCount() const { return count_; } // the whole chain, made or not
    const Level& level(int i) const;          // makes the chain down to level i
    size_t byteSize() const;                  // of the levels made so far

  private:
    void start(Level top);
    mutable std::vector<Level> levels_; // grows as levels are asked for (reserved: never moves)
    int count_ = 0;
};

} // namespace platform
