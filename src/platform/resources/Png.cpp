#include "platform/resources/Png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        if (error) *error = image.message;
        return std::nullopt;
    }
    // The header's size is checked before anything is allocated: a 60000 x 60000
    // header would cost gigabytes (and wrap a 32-bit byte count) for a picture no
    // screen shows.
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        if (error)
            *error = "picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                     " pixels; at most " + std::to_string(kMaxPngSide) + " on a side is read";
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Picture pic;
    pic.width = int(image.width);
    pic.height = int(image.height);
    pic.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pic.rgba.data(), 0, nullptr)) {
        if (error) *error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    return pic;
}

namespace {
// The whole file in one read (a character at a time costs more than decoding it).
std::optional<std::vector<std::uint8_t>> readBytes(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        if (error) *error = "cannot open " + path.string();
        return std::nullopt;
    }
    std::streamoff size = in.tellg();
    std::vector<std::uint8_t> bytes(size > 0 ? size_t(size) : 0);
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return bytes;
}
} // namespace

std::optional<Picture> readPng(const std::filesystem::path& path, std::string* error) {
    auto bytes = readBytes(path, error);
    if (!bytes) return std::nullopt;
    return decodePng(*bytes, error);
}

std::optional<Picture> readPngLazily(const std::filesystem::path& path, std::string* error) {
    auto bytes = readBytes(path, error);
    if (!bytes) return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) {
        if (error) *error = image.message;
        return std::nullopt;
    }
    Picture pic;
    pic.width = int(image.width);
    pic.height = int(image.height);
    png_image_free(&image);
    pic.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    return pic;
}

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
