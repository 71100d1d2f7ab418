// Paints smooth antialiased shapes into a picture from signed distance functions.
// Shapes are described in art units (y down, origin at the top-left corner); the
// painter renders them at `scale` pixels per unit, so one description gives crisp
// pictures at 1x and 2x.
#pragma once

#include "platform/engine/Math.h"
#include "platform/resources/Picture.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class ShapePainter {
  public:
    using Field = std::function<float(Vec2)>;     // signed distance in art units
    using Paint = std::function<Color(Vec2)>;     // colour at a point (straight alpha)

    ShapePainter(float widthUnits, float heightUnits, float scale);

    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    float scale() const { return k_; }

    void fill(const Field& shape, Color color);                 // one colour, soft 1-pixel edge
    void fill(const Field& shape, const Paint& paint);          // a colour per point
    // A blurred copy of the shape's area (for drop shadows): `blur` units of falloff.
    void shadow(const Field& shape, Color color, float blur);
    Picture picture(std::string name) const;                    // straight alpha

  private:
    void put(int x, int y, Color c, float coverage);
    int w_, h_;
    float k_;
    std::vector<float> px_; // premultiplied RGBA
};

} // namespace platform
