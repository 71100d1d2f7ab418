/*
 * Reads one art file into a palette, a square picture and its titles, and answers questions about
 * the cells. loadArt reads the bytes and hands them to parseArt, which walks the lines through
 * three sections in fixed order and stops at the first error with its path and line. answer and
 * colourAt use palette entries without a null check, so they need an ArtFile that parseArt has
 * accepted.
 */
#include "levelgen/ArtFile.h"

#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

// Strips spaces and tabs but no line ends; the a < b test makes a blank string come out empty.
std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t'))
        --b;
    return s.substr(a, b - a);
}

// Takes exactly six digits in either case, high digit first: "e5" builds 14, then 14 * 16 + 5 =
// 229. On a bad digit rgb keeps the part built so far.
bool parseHex(const std::string& s, std::uint32_t& rgb) {
    if (s.size() != 6) return false;
    rgb = 0;
    for (char ch : s) {
        int v = ch >= '0' && ch <= '9'   ? ch - '0'
                : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                         : -1;
        if (v < 0) return false;
        rgb = rgb * 16 + std::uint32_t(v);
    }
    return true;
}

bool themeFits(const std::string& s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
    return true;
}

} // namespace

// Comparing with the trimmed copy rejects blanks at either end. The search works on bytes, which
// suits UTF-8, as its multi-byte characters contain no comma byte.
bool titleFits(const std::string& title) {
    return !title.empty() && title.find_first_of(",\r\n") == std::string::npos && trim(title) == title;
}

// The pointer leads into the palette vector, so adding an entry can invalidate it.
const PaletteEntry* ArtFile::entry(char key) const {
    for (auto& e : palette)
        if (e.key == key) return &e;
    return nullptr;
}

solver::Bitmap ArtFile::answer() const {
    solver::Bitmap b(side, side);
    for (int r = 0; r < side; ++r)
        for (int c = 0; c < side; ++c)
            b.set(r, c, entry(rows[r][c])->filled);
    return b;
}

std::uint32_t ArtFile::colourAt(int row, int column) const {
    return entry(rows[row][column])->rgb;
}

bool parseArt(const std::string& text, const std::string& path, bool needTitles, ArtFile& out,
              std::string& error) {
    // Starting from an empty value keeps nothing of an earlier parse; after a failure, out holds
    // what was read so far.
    out = ArtFile{};
    out.path = path;
    out.stem = std::filesystem::path(path).stem().string();
    enum class Section { Keys, Palette, Picture } section = Section::Keys;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0, pictureLine = 0;
    auto fail = [&](int line, const std::string& message) {
        error = path + ":" + std::to_string(line) + ": " + message;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = trim(raw);
        // This comes before the section tests, so blank and '#' lines inside the picture don't
        // count as rows.
        if (line.empty() || line[0] == '#') continue;
        if (line == "palette:") {
            if (section != Section::Keys) return fail(lineNo, "\"palette:\" must come before \"picture:\"");
            section = Section::Palette;
            continue;
        }
        if (line == "picture:") {
            if (section != Section::Palette) return fail(lineNo, "\"picture:\" must follow the palette");
            section = Section::Picture;
            pictureLine = lineNo;
            continue;
        }
        if (section == Section::Keys) {
            // The first colon splits the line, so a value may itself contain colons.
            auto colon = line.find(':');
            if (colon == std::string::npos) return fail(lineNo, "expected \"key: value\"");
            std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
            if (key == "title_jp")
                out.titleJp = value;
            else if (key == "title_en")
                out.titleEn = value;
            else if (key == "theme")
                out.theme = value;
            else if (key == "order" && value == "first")
                out.first = true;
            else
                return fail(lineNo, "unknown key \"" + key + "\" (title_jp, title_en, theme, order: first)");
        } else if (section == Section::Palette) {
            std::istringstream fields(line);
            std::string key, hex, kind, extra;
            fields >> key >> hex >> kind;
            PaletteEntry e;
            // Reading a fourth field must fail, so trailing words are an error. The key is one
            // byte, so a non-ASCII character is refused.
            if (key.size() != 1 || !parseHex(hex, e.rgb) || (kind != "filled" && kind != "empty") ||
                (fields >> extra))
                return fail(lineNo, "expected a palette line \"<character> RRGGBB filled|empty\"");
            e.key = key[0];
            e.filled = kind == "filled";
            if (out.entry(e.key)) return fail(lineNo, "palette character '" + key + "' given twice");
            out.palette.push_back(e);
        } else {
            // The first row sets the width. Keys are single bytes, so the byte length is the
            // number of cells.
            if (!out.rows.empty() && line.size() != out.rows.front().size())
                return fail(lineNo, "expected " + std::to_string(out.rows.front().size()) + " cells, found " +
                                        std::to_string(line.size()));
            for (char ch : line)
                if (!out.entry(ch))
                    return fail(lineNo, std::string("character '") + ch + "' is not in the palette");
            out.rows.push_back(line);
        }
    }
    if (section != Section::Picture || out.rows.empty())
        return fail(lineNo, "expected a \"picture:\" section");
    out.side = int(out.rows.size());
    // The rows already match in length, so testing the first is enough: 10 rows of 12 fail,
    // reported at the "picture:" line.
    if (int(out.rows.front().size()) != out.side)
        return fail(pictureLine, "the picture must be square; it has " + std::to_string(out.rows.size()) +
                                     " rows of " + std::to_string(out.rows.front().size()));
    if (needTitles) {
        if (!titleFits(out.titleJp) || !titleFits(out.titleEn))
            return fail(1, "title_jp and title_en must be given, without commas");
        if (!themeFits(out.theme))
            return fail(1, "theme must be given, in lower case letters, digits and '_'");
    }
    return true;
}

bool loadArt(const std::filesystem::path& path, bool needTitles, ArtFile& out, std::string& error) {
    // Binary mode keeps the bytes as stored; the parser itself drops the carriage return of CRLF
    // lines.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot read";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return parseArt(s.str(), path.string(), needTitles, out, error);
}

} // namespace levelgen
