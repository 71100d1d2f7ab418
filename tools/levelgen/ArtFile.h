// One source file of the level catalogue: a small text picture with its palette,
// titles and theme. The format (one per file under art/):
//
//   # comments start with '#'
//   title_jp: りんご
//   title_en: Apple
//   theme: fruit
//   order: first            (optional; only the lesson level uses it)
//   palette:
//     . fff6e0 empty        one character, a colour RRGGBB, "filled" or "empty"
//     r e53935 filled
//   picture:
//     ...rr.....            N rows of N characters from the palette
//
// Cells drawn with a "filled" colour are the puzzle's answer; "empty" colours paint
// the background of the finished picture. A line starting with '#' is a comment, so
// '#' is no palette character.
#pragma once

#include "solver/Puzzle.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelgen {

struct PaletteEntry {
    char key = '.';
    std::uint32_t rgb = 0; // 0xRRGGBB
    bool filled = false;
};

struct ArtFile {
    std::string path; // as given, for messages
    std::string stem; // file name without ".txt": the level's source name
    std::string titleJp, titleEn, theme;
    bool first = false; // "order: first"
    std::vector<PaletteEntry> palette;
    std::vector<std::string> rows;
    int side = 0;

    const PaletteEntry* entry(char key) const;
    solver::Bitmap answer() const; // filled cells, top row first
    std::uint32_t colourAt(int row, int column) const;
};

// Parses the text of one art file. With `needTitles` false (the fallback picture) the
// titles and theme may be missing. Returns false with "path:line: message" in `error`.
bool parseArt(const std::string& text, const std::string& path, bool needTitles, ArtFile& out,
              std::string& error);
bool loadArt(const std::filesystem::path& path, bool needTitles, ArtFile& out, std::string& error);

// A title fits the catalogue when it is not empty and holds no comma or line break
// (the catalogue's fields are split at every comma, with no quoting).
bool titleFits(const std::string& title);

} // namespace levelgen
