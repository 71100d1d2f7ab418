/*
 * Reads the catalogue in one forward pass over lines that are views into the caller's text. A
 * single line index moves through it: each header's fifth column says how many of the following
 * lines are its grid, and the line after those must be the next header. Every fault goes through
 * one helper that drops the levels read so far, so a caller gets either the whole list or an
 * error. The optional limits add checks along the way and change nothing in how the text is split.
 */
#include "board/LevelCatalogue.h"

#include "board/BoardLayout.h"

#include <algorithm>
#include <iterator>

#include <cctype>
#include <charconv>
#include <limits>

namespace {

// Splits text into lines at LF, CR LF or CR. A final line break ends the last line
// and does not start an empty one.
std::vector<std::string_view> splitLines(std::string_view text) {
    // The views point into `text` and are valid only as long as it is. "a\r\n\nb\n" gives "a", an
    // empty line and "b"; empty lines are kept so that indexes match the line numbers in error
    // messages.
    std::vector<std::string_view> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        if (ch == '\n' || ch == '\r') {
            lines.push_back(text.substr(start, i - start));
            // CR LF is stepped over as one break. Taken as two, it would put an empty line after
            // each real one, and the parser rejects an empty line where a header is due.
            i += (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Yields one field more than there are commas, empty ones included, so even an empty line gives
// one empty field. There is no quoting: a comma inside a title would start a new column.
std::vector<std::string_view> splitCommas(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

bool isBlank(char c) {
    // The cast is needed because isspace is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string quoted(std::string_view s) {
    constexpr size_t kMax = 24; // keep messages readable on a garbage line
    std::string out = "\"";
    out.append(s.substr(0, kMax));
    if (s.size() > kMax) out += "...";
    out += '"';
    return out;
}

} // namespace

// Trims blanks, takes the sign off by hand because from_chars does not accept a leading plus, then
// requires the rest to be digits to the end. " +7 " gives 7, while "7x", "+" and an empty field
// give nullopt.
std::optional<int> parseCatalogueInt(std::string_view field) {
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // from_chars would accept a minus of its own, so without this digit test "--5" would be read
    // as 5.
    if (field.empty() || !std::isdigit(static_cast<unsigned char>(field.front()))) return std::nullopt;
    // The magnitude is read wider than int because the sign is applied afterwards: 2147483648 does
    // not fit an int, but its negative does. Digits too long even for this type come back as an
    // error in `ec`.
    long long value = 0;
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc{} || end != field.data() + field.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

const CatalogueLimits& gameCatalogueLimits() {
    // Built on the first call and shared from then on, so the returned reference stays good for
    // the rest of the run.
    static const CatalogueLimits limits = [] {
        CatalogueLimits l;
        l.sides.assign(std::begin(kDrawableSides), std::end(kDrawableSides));
        l.maxLevelNumber = kMaxLevelNumber;
        l.filledOrEmptyOnly = true;
        l.uniqueNumbers = true;
        l.atLeastOneLevel = true;
        return l;
    }();
    return limits;
}

CatalogueParse parseLevelCatalogue(std::string_view text, std::string_view resource,
                                   const CatalogueLimits* limits) {
    CatalogueParse out;
    const std::vector<std::string_view> lines = splitLines(text);
    // Takes a 0-based line index and reports it 1-based. Clearing the levels here keeps the
    // promise that an error never comes with a partial list.
    auto fail = [&](size_t index, const std::string& what) {
        out.levels.clear();
        out.error = CatalogueError{int(index + 1),
                                   std::string(resource) + ":" + std::to_string(index + 1) + ": " + what};
        return out;
    };

    size_t i = 0;
    while (i < lines.size()) {
        // --- Header ---
        const size_t headerLine = i;
        const std::string_view header = lines[i++];
        // Blank lines are not separators: one between blocks, or an extra one at the end of the
        // text, is a fault.
        if (header.empty()) return fail(headerLine, "expected a level header, found a blank line");
        const auto cols = splitCommas(header);
        if (cols.size() < 5)
            return fail(headerLine, "expected 5 header columns, found " + std::to_string(cols.size()));
        const auto stageNo = parseCatalogueInt(cols[0]);
        if (!stageNo)
            return fail(headerLine, "expected a level number in column 1, found " + quoted(cols[0]));
        const auto side = parseCatalogueInt(cols[4]);
        if (!side) return fail(headerLine, "expected a side length in column 5, found " + quoted(cols[4]));
        if (*side < 0)
            return fail(headerLine, "expected a side length of 0 or more, found " + std::to_string(*side));
        const int n = *side;
        if (limits) {
            const auto& sides = limits->sides;
            if (!sides.empty() && std::find(sides.begin(), sides.end(), n) == sides.end()) {
                std::string allowed;
                // Joins the sides as a phrase: 5, 10 and 15 become "5, 10 or 15". The first test
                // wins, so a single side gets no separator.
                for (size_t k = 0; k < sides.size(); ++k)
                    allowed += (k == 0 ? "" : k + 1 == sides.size() ? " or " : ", ") + std::to_string(sides[k]);
                return fail(headerLine, "level " + std::to_string(*stageNo) + " has side " + std::to_string(n) +
                                            "; the board is drawn for sides " + allowed);
            }
            if (limits->maxLevelNumber > 0 && (*stageNo < 1 || *stageNo > limits->maxLevelNumber))
                return fail(headerLine, "expected a level number from 1 to " + std::to_string(limits->maxLevelNumber) +
                                            ", found " + std::to_string(*stageNo));
            if (limits->uniqueNumbers) {
                // Compares with the levels already accepted, so the second block to use a number
                // is the one reported.
                for (const TavoroLevel& earlier : out.levels)
                    if (earlier.stageNo == *stageNo)
                        return fail(headerLine, "level " + std::to_string(*stageNo) + " is given twice");
            }
        }

        // --- Grid lines, top row first; the grid grows only as lines are read ---
        std::vector<int> values;
        // A side of 0 reads no grid lines and leaves an empty grid; the next line is then taken as
        // a header.
        for (int row = 0; row < n; ++row) {
            if (i >= lines.size())
                return fail(lines.size(), "expected " + std::to_string(n - row) +
                                              " more grid line(s) for level " + std::to_string(*stageNo) +
                                              ", found the end of the text");
            const size_t lineIndex = i;
            const auto fields = splitCommas(lines[i++]);
            // Values after the first n are ignored. An empty line splits into one empty field, so
            // the message counts it as 0 values.
            if (fields.size() < size_t(n))
                return fail(lineIndex, "expected " + std::to_string(n) + " grid values, found " +
                                           std::to_string(lines[lineIndex].empty() ? 0 : fields.size()));
            for (int col = 0; col < n; ++col) {
                const auto v = parseCatalogueInt(fields[size_t(col)]);
                if (!v)
                    return fail(lineIndex, "expected an integer grid value in column " +
                                               std::to_string(col + 1) + ", found " +
                                               quoted(fields[size_t(col)]));
                if (limits && limits->filledOrEmptyOnly && *v != 0 && *v != 1)
                    return fail(lineIndex, "expected 0 (empty) or 1 (filled) in column " + std::to_string(col + 1) +
                                               ", found " + std::to_string(*v));
                values.push_back(*v);
            }
        }
        // Every row added exactly n values or the parse has already stopped, so `values` holds n *
        // n entries and the row-by-row index stays inside it.
        Grid<int> grid(n, n, 0);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                grid(r, c) = values[size_t(r) * size_t(n) + size_t(c)];
        const std::string name(cols[1]);
        out.levels.emplace_back(*stageNo, name, std::string(cols[2]), std::string(cols[3]), std::move(grid),
                                name);
    }
    if (limits && limits->atLeastOneLevel && out.levels.empty())
        out.error = CatalogueError{0, std::string(resource) + ": the catalogue holds no levels"};
    return out;
}
