// The PNG writer (libpng's simplified interface): screenshots, the level generator's
// and the art kit's pictures. Only the desktop build writes pictures; both builds read
// them with the one reader in Png.cpp.
#include "platform/resources/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>

namespace platform {

std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture, std::string* error) {
    if (picture.empty() || picture.rgba.size() != size_t(picture.width) * picture.height * 4) {
        if (error) *error = "picture has no pixels";
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr)) {
        if (error) *error = image.message;
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr)) {
        if (error) *error = image.message;
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

bool writePng(const Picture& picture, const std::filesystem::path& path, std::string* error) {
    auto bytes = encodePng(picture, error);
    if (!bytes) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace platform
