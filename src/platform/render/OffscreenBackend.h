// The offscreen back end: draws the world's canvas into a picture of any size with
// no display at all, and saves it as a PNG (tests, --screenshot).
#pragma once

#include "platform/render/Letterbox.h"
#include "platform/render/Renderer.h"
#include "platform/render/Surface.h"

#include <filesystem>
#include <string>

namespace platform {

class World;

class OffscreenBackend {
  public:
    OffscreenBackend(int width, int height, Font* font);

    Renderer& renderer() { return renderer_; }
    const Surface& surface() const { return surface_; }
    Letterbox letterbox() const { return Letterbox::fit(float(surface_.width()), float(surface_.height())); }

    const Surface& draw(World& world);                     // the world's whole tree, now
    // Writes the last drawn picture; false (and `error`) when the file cannot be written.
    bool save(const std::filesystem::path& file, std::string* error = nullptr) const;

  private:
    Renderer renderer_;
    Surface surface_;
};

} // namespace platform
