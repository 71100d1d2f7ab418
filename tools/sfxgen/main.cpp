// tavoro_sfxgen ASSETS_DIR: writes every sound effect as ASSETS_DIR/sounds/<name>.wav,
// with one line per effect (length, peak) so a build log shows what it made.
#include "platform/audio/SfxSynth.h"
#include "platform/audio/Wav.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavoro_sfxgen ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "tavoro_sfxgen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const platform::SoundClip& clip : platform::synthesiseAllEffects()) {
        const auto path = dir / (clip.name + ".wav");
        if (!platform::writeWav(path, clip)) {
            std::fprintf(stderr, "tavoro_sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-14s %5.3f s  peak %5.1f %%\n", clip.name.c_str(), clip.seconds(), 100.0 * clip.peak() / 32768);
    }
    return 0;
}
