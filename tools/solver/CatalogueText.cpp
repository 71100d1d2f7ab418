/*
 * Turns catalogue text into answer bitmaps in one forward pass: the text is cut into lines, each
 * header gives a side n, and the next n lines fill that level's grid. Levels are appended to the
 * caller's vector as they complete, so those read before a malformed line stay there when the call
 * returns false.
 */
#include "solver/CatalogueText.h"

#include <charconv>

namespace solver {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(current);
            current.clear();
            // Steps over the second half of a CRLF pair, which would otherwise add an empty line
            // and be read as a row or header.
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += ch;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// There is no quoting, so a comma inside a title shifts the later fields. Empty fields are kept:
// "a,,b" gives three.
std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char ch : line) {
        if (ch == ',')
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    return fields;
}

bool toInt(std::string s, int& value) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front()))
        s.erase(s.begin());
    while (!s.empty() && blank(s.back()))
        s.pop_back();
    // std::from_chars rejects a leading plus sign, so it is dropped first.
    if (!s.empty() && s.front() == '+') s.erase(s.begin());
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole field must be consumed: "12" passes, "12x" does not.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

} // namespace

bool readCatalogueText(const std::string& text, std::vector<CatalogueLevel>& out, std::string* error) {
    auto fail = [&](std::size_t line, const std::string& what) {
        if (error) *error = "line " + std::to_string(line + 1) + ": expected " + what;
        return false;
    };
    auto lines = splitLines(text);
    std::size_t i = 0;
    while (i < lines.size()) {
        auto header = splitCommas(lines[i]);
        CatalogueLevel level;
        int n = 0;
        if (header.size() < 5 || !toInt(header[0], level.number) || !toInt(header[4], n) || n <= 0 || n > 64)
            return fail(i, "a header \"number,picture,Japanese title,English title,side\"");
        level.picture = header[1];
        level.titleJp = header[2];
        level.titleEn = header[3];
        level.answer = Bitmap(n, n);
        for (int r = 0; r < n; ++r) {
            std::size_t at = i + 1 + r;
            if (at >= lines.size()) return fail(at, std::to_string(n) + " grid lines, the file ended");
            auto values = splitCommas(lines[at]);
            // Values past the first n are ignored.
            if (int(values.size()) < n) return fail(at, std::to_string(n) + " comma-separated values");
            for (int c = 0; c < n; ++c) {
                int v = 0;
                if (!toInt(values[c], v)) return fail(at, "an integer in column " + std::to_string(c + 1));
                level.answer.set(r, c, v == 1);
            }
        }
        out.push_back(std::move(level));
        // With n = 5 and a header at index 0, the rows are 1 to 5 and the next header is 6.
        i += 1 + std::size_t(n);
    }
    return true;
}

} // namespace solver
