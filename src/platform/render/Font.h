// The game's font: VL PGothic (Debian package fonts-vlgothic), found at run time,
// which has the Japanese glyphs as well as the Latin ones. Glyphs are rendered by
// stb_truetype at the pixel size they are shown at and kept as textures; the desktop
// and the browser build share this rasteriser, so both draw the same text pixels
// (the browser's copy of the font holds only the glyphs the game's texts use, with
// the same outlines).
#pragma once

#include "platform/render/Texture.h"

#include <filesystem>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The file name looked for, and the package that provides it.
inline constexpr const char* kFontFile = "VL-PGothic-Regular.ttf";
inline constexpr const char* kFontPackage = "fonts-vlgothic";

// The folders searched for fonts: $XDG_DATA_HOME/fonts, ~/.local/share/fonts,
// ~/.fonts, /usr/local/share/fonts, /usr/share/fonts.
std::vector<std::filesystem::path> defaultFontDirs();
// The font file: $TAVORO_FONT when it names a file, else kFontFile under one of
// `dirs`. Missing, `error` says which package to install and where it looked.
std::optional<std::filesystem::path> findFont(const std::vector<std::filesystem::path>& dirs, std::string* error = nullptr);

class Font {
  public:
    struct Glyph {
        Texture texture;   // white, alpha = coverage; one line high, ascent at its top
        int width = 0;     // texture size in pixels
        int height = 0;
        int left = 0;      // the texture's left edge from the pen, <= 0 (ink left of the pen)
        int advance = 0;   // pen advance in pixels
    };
    struct Metrics {
        int ascent = 0, descent = 0, lineSkip = 0, height = 0; // pixels
    };

    // Opens the font file; nullptr (and `error`) when it cannot be read or is no font.
    static std::unique_ptr<Font> open(const std::filesystem::path& file, std::string* error = nullptr);
    // The same from the file's bytes (`name` says where they came from, for messages).
    static std::unique_ptr<Font> fromBytes(std::vector<std::uint8_t> bytes, std::filesystem::path name,
                                           std::string* error = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& file() const { return file_; }
    Metrics metrics(int pixelSize);
    int advance(char32_t codepoint, int pixelSize);          // without rendering
    bool hasGlyph(char32_t codepoint);
    const Glyph& glyph(char32_t codepoint, int pixelSize);   // rendered once, then cached
    size_t cachedGlyphs() const { return glyphs_.size(); }

  private:
    struct Face; // stb_truetype's state, kept out of this header
    explicit Font(std::filesystem::path file);
    float scaleFor(int pixelSize) const; // font units to pixels, one em = pixelSize
    std::filesystem::path file_;
    // The font file, which the face reads its tables from: mapped from the disk where the
    // system can (only the pages of the glyphs drawn are ever read into memory), else
    // its bytes read whole.
    std::vector<std::uint8_t> bytes_;
    const std::uint8_t* data_ = nullptr;
    size_t size_ = 0;
    void* mapped_ = nullptr;
    bool fromData(std::string* error);
    std::unique_ptr<Face> face_;
    std::map<int, Metrics> metrics_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    std::map<std::pair<int, char32_t>, int> advances_;
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

} // namespace platform
