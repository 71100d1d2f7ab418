#include "platform/resources/Png.h"

// Only the PNG reader, fed from memory: the files are read here, so a missing one and
// a damaged one say different things.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS (1 << 16)
#include <stb_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace {
// The picture's size from its header, or why it is refused. The size is checked
// before anything is allocated: a 60000 x 60000 header would cost gigabytes (and
// wrap a 32-bit byte count) for a picture no screen shows.
bool pngHeader(std::span<const std::uint8_t> bytes, int& width, int& height, std::string* error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto be32 = [&](size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
               std::uint32_t(bytes[at + 3]);
    };
    // The signature, then the IHDR chunk: its length, its name, width and height.
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        if (error) *error = "not a PNG picture (no PNG signature and header)";
        return false;
    }
    std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxPngSide || h > kMaxPngSide) {
        if (error)
            *error = "picture is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                     std::to_string(kMaxPngSide) + " on a side is read";
        return false;
    }
    int channels = 0;
    if (bytes.size() > size_t(INT_MAX) || !stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels)) {
        if (error) *error = std::string("not a PNG picture: ") + stbi_failure_reason();
        return false;
    }
    return true;
}
} // namespace

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    int w = 0, h = 0, channels = 0;
    if (!pngHeader(bytes, w, h, error)) return std::nullopt;
    stbi_uc* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!px) {
        if (error) *error = std::string("damaged PNG picture: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Picture pic;
    pic.width = w;
    pic.height = h;
    pic.rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    stbi_image_free(px);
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
    Picture pic;
    if (!pngHeader(*bytes, pic.width, pic.height, error)) return std::nullopt;
    pic.encoded = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
    return pic;
}

} // namespace platform
