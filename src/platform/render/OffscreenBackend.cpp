/*
 * Joins a renderer to a surface of fixed size: draw() renders the world's tree through the
 * letterbox, and save() writes whatever the surface then holds.
 */
#include "platform/render/OffscreenBackend.h"

#include "platform/engine/World.h"
#include "platform/resources/Png.h"

namespace platform {

OffscreenBackend::OffscreenBackend(int width, int height, Font* font) : renderer_(font), surface_(width, height) {}

const Surface& OffscreenBackend::draw(World& world) {
    renderer_.renderTree(world.root(), surface_, letterbox());
    return surface_;
}

bool OffscreenBackend::save(const std::filesystem::path& file, std::string* error) const {
    std::error_code ec;
    // The error code keeps this from throwing; the result reported is writePng's alone.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return writePng(surface_.toPicture(), file, error);
}

} // namespace platform
