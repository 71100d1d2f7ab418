// PNG reading (stb_image, shared by the desktop and the browser build, so both decode
// the same pixels) and writing (libpng, the desktop's tools and screenshots only),
// for resources, the level generator, the art kit and the offscreen renderer.
#pragma once

#include "platform/resources/Picture.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

// The largest side read; a bigger header is refused before any pixel is allocated.
inline constexpr unsigned kMaxPngSide = 4096;

std::optional<Picture> decodePng(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Picture> readPng(const std::filesystem::path& path, std::string* error = nullptr);
// Reads the file and checks its header; the pixels are decoded on first use (see
// Picture::pixels). A file that is no PNG fails here, as with readPng.
std::optional<Picture> readPngLazily(const std::filesystem::path& path, std::string* error = nullptr);
// Writes deterministically: the same picture always gives the same bytes.
bool writePng(const Picture& picture, const std::filesystem::path& path, std::string* error = nullptr);
std::optional<std::vector<std::uint8_t>> encodePng(const Picture& picture, std::string* error = nullptr);

} // namespace platform
