// A picture (or a plain colour when there is none) filling its object's rectangle.
// The colour multiplies the picture. An override picture, when set, is shown instead
// of the picture without forgetting it.
#pragma once

#include "platform/resources/Picture.h"
#include "platform/ui/Graphic.h"

#include <memory>

namespace platform {

class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(Color c) { setColor(c); }

    // --- Pictures ---
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<const Picture> p) { picture_ = std::move(p); }
    const std::shared_ptr<const Picture>& overridePicture() const { return override_; }
    void setOverridePicture(std::shared_ptr<const Picture> p) { override_ = std::move(p); }
    const Picture* shownPicture() const {
        return override_ ? override_.get() : picture_.get();
    } // nullptr: plain colour
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; } // fit the picture inside, keeping its shape
    // Drawn in nine pieces: the picture's outer `border` units (at `pixelsPerUnit`
    // pixels each, the art kit's 2) keep their shape at any size, so a rounded card
    // or pill can be as wide or tall as its object. 0 stretches the whole picture.
    void setSlice(float border, float pixelsPerUnit = 2) { slice_ = border, slicePpu_ = pixelsPerUnit; }
    float sliceBorder() const { return slice_; }
    float slicePixelsPerUnit() const { return slicePpu_; }

  private:
    std::shared_ptr<const Picture> picture_;
    std::shared_ptr<const Picture> override_;
    bool preserveAspect_ = false;
    float slice_ = 0, slicePpu_ = 2;
};

} // namespace platform
