// The sound files of the assets folder: RIFF WAVE, PCM, 16-bit, mono.
#pragma once

#include "platform/audio/SoundClip.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::vector<std::uint8_t> encodeWav(const SoundClip& clip);
// nullopt (and why, in `error`) for anything but 16-bit mono PCM.
std::optional<SoundClip> decodeWav(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
bool writeWav(const std::filesystem::path& path, const SoundClip& clip);
std::optional<SoundClip> readWav(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace platform
