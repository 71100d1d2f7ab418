#include "platform/render/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#define TAVORO_FONT_MAP 1
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#define TAVORO_FONT_MAP 0
#endif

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

struct Font::Face {
    stbtt_fontinfo info{};
    int ascender = 0, descender = 0, lineGap = 0; // font units, from the font's hhea table
};

Font::Font(std::filesystem::path file) : file_(std::move(file)), face_(std::make_unique<Face>()) {}
Font::~Font() {
#if TAVORO_FONT_MAP
    if (mapped_) munmap(mapped_, size_);
#endif
}

std::unique_ptr<Font> Font::open(const std::filesystem::path& file, std::string* error) {
#if TAVORO_FONT_MAP
    // Mapped rather than read: a Japanese font is megabytes, of which a game draws a few
    // hundred glyphs.
    if (int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        void* at = fstat(fd, &st) == 0 && st.st_size > 0 ? mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                                                         : MAP_FAILED;
        ::close(fd);
        if (at != MAP_FAILED) {
            std::unique_ptr<Font> f(new Font(file));
            f->mapped_ = at;
            f->data_ = static_cast<const std::uint8_t*>(at);
            f->size_ = size_t(st.st_size);
            return f->fromData(error) ? std::move(f) : nullptr;
        }
    }
#endif
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the font " + file.string();
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(size > 0 ? size_t(size) : 0);
    if (size <= 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        if (error) *error = "cannot read the font " + file.string();
        return nullptr;
    }
    return fromBytes(std::move(bytes), file, error);
}

std::unique_ptr<Font> Font::fromBytes(std::vector<std::uint8_t> bytes, std::filesystem::path name, std::string* error) {
    std::unique_ptr<Font> f(new Font(std::move(name)));
    f->bytes_ = std::move(bytes);
    f->data_ = f->bytes_.data();
    f->size_ = f->bytes_.size();
    return f->fromData(error) ? std::move(f) : nullptr;
}

bool Font::fromData(std::string* error) {
    // stb_truetype trusts the table directory; a file too short for one is refused first.
    int offset = size_ >= 12 ? stbtt_GetFontOffsetForIndex(data_, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face_->info, data_, offset)) {
        if (error) *error = "cannot open the font " + file_.string() + ": it is no TrueType font";
        return false;
    }
    Face& face = *face_;
    stbtt_GetFontVMetrics(&face.info, &face.ascender, &face.descender, &face.lineGap);
    // A font that asks for its typographic line metrics (OS/2 fsSelection bit 7, as
    // VL PGothic does) has them used, as other text renderers do.
    // (stb_truetype's helpers take a writable pointer; they only read)
    auto* table = const_cast<std::uint8_t*>(data_);
    int os2 = int(stbtt__find_table(table, std::uint32_t(offset), "OS/2"));
    if (os2 > 0 && size_t(os2) + 64 <= size_ && (ttUSHORT(table + os2 + 62) & 0x80) != 0)
        stbtt_GetFontVMetricsOS2(&face.info, &face.ascender, &face.descender, &face.lineGap);
    return true;
}

// One em is `pixelSize` pixels, as a font size in points at 72 dots an inch.
float Font::scaleFor(int pixelSize) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, float(std::clamp(pixelSize, 1, 512)));
}

Font::Metrics Font::metrics(int pixelSize) {
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    float s = scaleFor(pixelSize);
    Metrics m;
    // Whole pixels, rounded outwards, so a line's glyphs always fit between its lines.
    m.ascent = int(std::ceil(float(face_->ascender) * s));
    m.descent = int(std::ceil(float(face_->descender) * s));
    m.lineSkip = int(std::ceil(float(face_->ascender - face_->descender + face_->lineGap) * s));
    m.height = m.ascent - m.descent;
    metrics_[pixelSize] = m;
    return m;
}

bool Font::hasGlyph(char32_t cp) {
    return stbtt_FindGlyphIndex(&face_->info, int(cp)) != 0;
}

int Font::advance(char32_t cp, int pixelSize) {
    auto key = std::make_pair(pixelSize, cp);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&face_->info, int(cp), &adv, &lsb);
    // Whole pixels: every glyph starts on a pixel, so it is drawn exactly as rendered.
    int px = int(std::lround(float(adv) * scaleFor(pixelSize)));
    advances_[key] = px;
    return px;
}

const Font::Glyph& Font::glyph(char32_t cp, int pixelSize) {
    auto key = std::make_pair(pixelSize, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    g.advance = advance(cp, pixelSize);
    int index = stbtt_FindGlyphIndex(&face_->info, int(cp));
    if (cp > 0x20 && !stbtt_IsGlyphEmpty(&face_->info, index)) {
        float s = scaleFor(pixelSize);
        Metrics m = metrics(pixelSize);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // pixels from the pen on the baseline, y down
        stbtt_GetGlyphBitmapBox(&face_->info, index, s, s, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            std::vector<std::uint8_t> ink(size_t(x1 - x0) * size_t(y1 - y0));
            stbtt_MakeGlyphBitmap(&face_->info, ink.data(), x1 - x0, y1 - y0, x1 - x0, s, s, index);
            // One line high with the ascent at the top, so every glyph of a line is placed
            // by the line's top alone; ink left of the pen widens it to the left, ink
            // below the descent (a "g") makes it taller.
            g.left = std::min(0, x0);
            g.width = std::max(g.advance, x1) - g.left;
            g.height = std::max(m.height, m.ascent + y1);
            std::vector<std::uint8_t> alpha(size_t(g.width) * size_t(g.height), 0);
            for (int y = y0; y < y1; ++y) {
                int row = m.ascent + y;
                if (row < 0) continue; // above the line's top (no glyph of ours reaches there)
                std::copy_n(ink.data() + size_t(y - y0) * size_t(x1 - x0), x1 - x0,
                            alpha.data() + size_t(row) * size_t(g.width) + size_t(x0 - g.left));
            }
            g.texture = Texture::fromAlpha(g.width, g.height, alpha.data(), g.width);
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
