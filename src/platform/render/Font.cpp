#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

std::vector<std::filesystem::path> defaultFontDirs() {
    std::vector<std::filesystem::path> dirs;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) dirs.emplace_back(std::filesystem::path(xdg) / "fonts");
    if (home && *home) {
        dirs.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
        dirs.emplace_back(std::filesystem::path(home) / ".fonts");
    }
    dirs.emplace_back("/usr/local/share/fonts");
    dirs.emplace_back("/usr/share/fonts");
    return dirs;
}

std::optional<std::filesystem::path> findFont(const std::vector<std::filesystem::path>& dirs, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (const char* env = std::getenv("TAVORO_FONT"); env && *env) {
        if (fs::is_regular_file(env, ec)) return fs::path(env);
        // Asked for by name: falling back silently would hide the typo.
        if (error)
            *error = std::string("TAVORO_FONT names ") + env +
                     (fs::exists(env, ec) ? ", which is not a file" : ", which does not exist") +
                     ": set it to a .ttf file, or unset it to use the installed " + kFontPackage;
        return std::nullopt;
    }
    std::string looked;
    for (auto& dir : dirs) {
        if (!looked.empty()) looked += ", ";
        looked += dir.string();
        if (!fs::is_directory(dir, ec)) continue;
        // The usual place first, then the whole tree.
        fs::path usual = dir / "truetype/vlgothic" / kFontFile;
        if (fs::is_regular_file(usual, ec)) return usual;
        for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == kFontFile && it->is_regular_file(ec)) return it->path();
    }
    if (error)
        *error = std::string("no font with Japanese glyphs: install the Debian package ") + kFontPackage +
                 " (sudo apt-get install " + kFontPackage + "), or set TAVORO_FONT to a .ttf file; looked for " +
                 kFontFile + " in " + looked;
    return std::nullopt;
}

static bool ttfReady(std::string* error) {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        if (error) *error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        return false;
    }
    return true;
}

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, std::string* error) {
    if (!ttfReady(error)) return nullptr;
    std::unique_ptr<Font> f(new Font(file));
    if (!f->sized(16)) {
        if (error) *error = "cannot open the font " + file.string() + ": " + TTF_GetError();
        return nullptr;
    }
    return f;
}

Font::~Font() {
    if (face_) TTF_CloseFont(face_);
}

// One face for every size: switching sizes is cheap, and each open face would hold
// its own copy of the font's tables.
TTF_Font* Font::sized(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (!face_) {
        face_ = TTF_OpenFont(file_.c_str(), pixelSize);
        if (!face_) return nullptr;
        TTF_SetFontHinting(face_, TTF_HINTING_LIGHT);
        size_ = pixelSize;
    }
    if (size_ != pixelSize) {
        if (TTF_SetFontSize(face_, pixelSize) != 0) return nullptr;
        size_ = pixelSize;
    }
    return face_;
}

Font::Metrics Font::metrics(int pixelSize) {
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    Metrics m;
    if (TTF_Font* f = sized(pixelSize)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
        m.height = TTF_FontHeight(f);
        metrics_[pixelSize] = m;
    }
    return m;
}

bool Font::hasGlyph(char32_t cp) {
    TTF_Font* f = sized(16);
    return f && TTF_GlyphIsProvided32(f, Uint32(cp)) != 0;
}

int Font::advance(char32_t cp, int pixelSize) {
    auto key = std::make_pair(pixelSize, cp);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int adv = 0, minx, maxx, miny, maxy;
    if (TTF_Font* f = sized(pixelSize); f && TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
    advances_[key] = adv;
    return adv;
}

const Font::Glyph& Font::glyph(char32_t cp, int pixelSize) {
    auto key = std::make_pair(pixelSize, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    g.advance = advance(cp, pixelSize);
    TTF_Font* f = sized(pixelSize);
    SDL_Surface* s = (f && cp > 0x20) ? TTF_RenderGlyph32_Blended(f, Uint32(cp), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (argb) {
            SDL_LockSurface(argb);
            std::vector<std::uint8_t> alpha(size_t(argb->w) * argb->h);
            for (int y = 0; y < argb->h; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                for (int x = 0; x < argb->w; ++x) alpha[size_t(y) * argb->w + x] = std::uint8_t(row[x] >> 24);
            }
            SDL_UnlockSurface(argb);
            g.width = argb->w;
            g.height = argb->h;
            g.texture = Texture::fromAlpha(argb->w, argb->h, alpha.data(), argb->w);
            SDL_FreeSurface(argb);
        }
    }
    return glyphs_.emplace(key, std::move(g)).first->second;
}

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        size_t n;
        char32_t cp;
        if ((c >> 5) == 6) n = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14) n = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30) n = 3, cp = c & 0x07;
        else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = i + n < s.size();
        for (size_t k = 1; ok && k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += n + 1;
    }
    return out;
}

} // namespace platform
