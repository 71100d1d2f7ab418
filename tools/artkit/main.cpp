// Writes every picture of the art kit into an assets folder:
//     tavoro_artkit ASSETS_DIR [--scale S] [--sheet FILE [--only TEXT]]
// Each picture goes to ASSETS_DIR/<resource path>.png; the output is the same bytes on
// every run. --sheet also draws every picture at 1x and 2x on one page, to look at
// (--only: just those whose path holds TEXT).
#include "platform/render/ArtKit.h"
#include "platform/render/Rasterizer.h"
#include "platform/resources/Png.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every picture at its design size (1x) and at twice that (2x), in rows.
void writeSheet(const platform::ArtKit& kit, float scale, const std::filesystem::path& file, const std::string& only) {
    using namespace platform;
    const int width = 1400;
    auto arts = kit.all();
    if (!only.empty()) std::erase_if(arts, [&](const ArtPicture& a) { return a.path.find(only) == std::string::npos; });
    struct Placed {
        const Picture* picture;
        Rect at; // device pixels, y down
    };
    std::vector<Placed> placed;
    float x = 10, y = 10, rowH = 0;
    for (auto& art : arts)
        for (float zoom : {1.f, 2.f}) {
            float w = float(art.picture.width) / scale * zoom, h = float(art.picture.height) / scale * zoom;
            if (w > 360) w /= 2, h /= 2;
            if (x + w > width - 10) x = 10, y += rowH + 10, rowH = 0;
            placed.push_back({&art.picture, {x, y, w, h}});
            x += w + 8;
            rowH = std::max(rowH, h);
        }
    Surface page(width, int(y + rowH + 10), palette::paper);
    Rasterizer r(page);
    const Affine2 flip{1, 0, 0, -1, 0, 0}; // local y up onto device y down
    for (auto& p : placed) {
        // The white icons, which the game tints, show on a soft ink tile here.
        bool white = true;
        for (size_t i = 0; i < p.picture->rgba.size() && white; i += 4)
            white = p.picture->rgba[i + 3] < 8 || (p.picture->rgba[i] > 245 && p.picture->rgba[i + 1] > 245 && p.picture->rgba[i + 2] > 245);
        if (white) r.fillRect(flip, {p.at.x, -(p.at.y + p.at.height), p.at.width, p.at.height}, palette::inkSoft);
        Texture t(*p.picture);
        r.drawTexture(t, flip, {p.at.x, -(p.at.y + p.at.height), p.at.width, p.at.height}, Color::white());
    }
    std::string error;
    if (!writePng(page.toPicture(), file, &error)) std::fprintf(stderr, "tavoro_artkit: %s\n", error.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavoro_artkit ASSETS_DIR [--scale S]\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    float scale = 2;
    std::filesystem::path sheet;
    std::string only;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--scale") scale = std::strtof(argv[++i], nullptr);
        else if (std::string(argv[i]) == "--sheet") sheet = argv[++i];
        else if (std::string(argv[i]) == "--only") only = argv[++i];
    }
    platform::ArtKit kit(scale);
    int written = 0;
    for (auto& art : kit.all()) {
        auto path = out / (art.path + ".png");
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::string error;
        if (!platform::writePng(art.picture, path, &error)) {
            std::fprintf(stderr, "tavoro_artkit: cannot write %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        ++written;
    }
    if (!sheet.empty()) writeSheet(kit, scale, sheet, only);
    std::printf("tavoro_artkit: %d pictures in %s\n", written, (out / "ui").c_str());
    return 0;
}
