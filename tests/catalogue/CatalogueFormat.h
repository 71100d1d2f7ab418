// A strict reader of the generated catalogue text and daily bonus rules, written from
// the formats' own rules, so the tests check the generated files independently of the
// generator that wrote them.
#pragma once

#include <charconv>
#include <string>
#include <vector>

namespace catalogue_format {

struct LevelBlock {
    int stageNo = 0;
    std::string name, nameJp, nameEn;
    int side = 0;
    std::vector<std::vector<int>> field; // [i, j]: i = line within the block, top row first
};

struct BonusLine {
    std::string nameJp, nameEn;
    int price = 0;
    std::vector<int> nums;
    bool hasCount = false; // field 5 is a number
};

// Lines end with LF, CR LF or CR; a line break at the very end closes the last line.
inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            lines.push_back(current);
            current.clear();
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += ch;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

inline std::vector<std::string> splitCommas(const std::string& line) {
    std::vector<std::string> fields(1);
    for (char ch : line) {
        if (ch == ',')
            fields.emplace_back();
        else
            fields.back() += ch;
    }
    return fields;
}

// A standard decimal integer parse: surrounding blanks and a sign are accepted.
inline bool parseInt(std::string s, int& v) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    if (!s.empty() && s.front() == '+') s.erase(s.begin());
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// Reads level blocks to the end of the text; false with the line number on the first
// line that does not fit.
inline bool readLevels(const std::string& text, std::vector<LevelBlock>& out, std::string& error) {
    auto lines = splitLines(text);
    std::size_t i = 0;
    while (i < lines.size()) {
        auto h = splitCommas(lines[i]);
        LevelBlock b;
        if (h.size() < 5 || !parseInt(h[0], b.stageNo) || !parseInt(h[4], b.side) || b.side <= 0) {
            error = "line " + std::to_string(i + 1) + ": not a level header: \"" + lines[i] + "\"";
            return false;
        }
        b.name = h[1];
        b.nameJp = h[2];
        b.nameEn = h[3];
        for (int r = 0; r < b.side; ++r) {
            std::size_t at = i + 1 + r;
            if (at >= lines.size()) {
                error = "level " + std::to_string(b.stageNo) + ": the file ends inside its grid";
                return false;
            }
            auto values = splitCommas(lines[at]);
            if (int(values.size()) < b.side) {
                error =
                    "line " + std::to_string(at + 1) + ": fewer than " + std::to_string(b.side) + " values";
                return false;
            }
            std::vector<int> row;
            for (int c = 0; c < b.side; ++c) {
                int v = 0;
                if (!parseInt(values[c], v)) {
                    error = "line " + std::to_string(at + 1) + ": \"" + values[c] + "\" is not an integer";
                    return false;
                }
                row.push_back(v);
            }
            b.field.push_back(row);
        }
        out.push_back(std::move(b));
        i += 1 + std::size_t(b.side);
    }
    return true;
}

// Reads the daily bonus rules: the header line is skipped; a line with fewer than 7
// fields, an empty count or price, or a price that is not a number is skipped; a count
// that is not a number gives a rule with no numbers; numbers past the line's end are not read.
inline std::vector<BonusLine> readBonusRules(const std::string& text) {
    std::vector<BonusLine> rules;
    auto lines = splitLines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto f = splitCommas(lines[i]);
        if (f.size() < 7 || f[5].empty() || f[6].empty()) continue;
        BonusLine rule;
        if (!parseInt(f[6], rule.price)) continue;
        rule.nameJp = f[2];
        rule.nameEn = f[3];
        int count = 0;
        rule.hasCount = parseInt(f[5], count);
        for (int k = 0; rule.hasCount && k < count && 7 + std::size_t(k) < f.size(); ++k) {
            int n = 0;
            if (parseInt(f[7 + k], n)) rule.nums.push_back(n);
        }
        rules.push_back(rule);
    }
    return rules;
}

// The number written in a picture name: ".png" removed, leading zeros ignored.
inline bool artworkNumber(std::string name, int& n) {
    auto at = name.find(".png");
    if (at != std::string::npos) name.erase(at, 4);
    return parseInt(name, n);
}

} // namespace catalogue_format
