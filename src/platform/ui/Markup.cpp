/*
 * Parses label markup in one pass over the characters. Literal text gathers in a pending buffer,
 * and a recognised tag or a line break flushes it into a run before the style or line changes.
 * Sizes and colours have separate stacks, so their tags may close in either order. stripMarkup
 * goes through the same parser, which keeps its idea of a tag equal to what is drawn.
 */
#include "platform/ui/Markup.h"

#include <charconv>
#include <cstdlib>

namespace platform {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view unquote(std::string_view v) {
    // The length test keeps a lone quote from counting as both its opening and its closing mark.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> parseSize(std::string_view v) {
    v = unquote(v);
    if (v.empty()) return std::nullopt;
    float out = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must be a number, so "12px" is refused. Writing !(out > 0) turns away NaN
    // along with zero and negative sizes.
    if (ec != std::errc() || end != v.data() + v.size() || !(out > 0)) return std::nullopt;
    return out;
}

enum class TagKind { None, SizeOpen, SizeClose, ColorOpen, ColorClose };

struct Tag {
    TagKind kind = TagKind::None;
    float size = 0;
    Color color{};
    size_t length = 0; // characters of the tag, '<' to '>'
};

// Reads a tag at text[pos] == '<'; kind None when it is not one we know.
Tag readTag(std::string_view text, size_t pos) {
    Tag tag;
    size_t close = text.find('>', pos);
    if (close == std::string_view::npos) return tag;
    std::string_view body = text.substr(pos + 1, close - pos - 1);
    // Set even when the tag turns out unknown, so length means something only when kind is not
    // None. For "<size=20>" at position 0, close is 8 and length 9.
    tag.length = close - pos + 1;
    if (body == "/size") return tag.kind = TagKind::SizeClose, tag;
    if (body == "/color") return tag.kind = TagKind::ColorClose, tag;
    if (body.starts_with("size=")) {
        if (auto s = parseSize(body.substr(5))) tag.kind = TagKind::SizeOpen, tag.size = *s;
        return tag;
    }
    if (body.starts_with("color=")) {
        if (auto c = parseHexColor(unquote(body.substr(6)))) tag.kind = TagKind::ColorOpen, tag.color = *c;
        return tag;
    }
    return tag;
}

// The two characters '\' 'n' count as a line break too, as texts written in data files carry them.
size_t lineBreakAt(std::string_view text, size_t pos) {
    if (text[pos] == '\n') return 1;
    if (text[pos] == '\\' && pos + 1 < text.size() && text[pos + 1] == 'n') return 2;
    return 0;
}

} // namespace

std::optional<Color> parseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 1 and stays so for six digits. "#FF8000" gives 1, 128/255 and 0.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i / 2] = float(hi * 16 + lo) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// Empty text gives no runs at all.
std::vector<TextRun> parseMarkup(std::string_view text, float baseSize, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<float> sizes;
    std::vector<Color> colors;
    bool startLine = false; // the next text begins a new line
    std::string pending;

    auto styleSize = [&] { return sizes.empty() ? baseSize : sizes.back(); };
    auto styleColor = [&] { return colors.empty() ? baseColor : colors.back(); };
    // Appends literal text in the current style, merging with the last run when it matches.
    auto flush = [&] {
        if (pending.empty()) return;
        TextRun r{pending, styleSize(), styleColor(), startLine};
        // Tags that change nothing leave no seam: "a<size=20></size>b" comes out as the single run
        // "ab".
        if (!runs.empty() && !startLine && runs.back().size == r.size && runs.back().color == r.color)
            runs.back().text += pending;
        else
            runs.push_back(std::move(r));
        startLine = false;
        pending.clear();
    };

    for (size_t i = 0; i < text.size();) {
        if (size_t br = lineBreakAt(text, i)) {
            flush();
            // startLine still set after the flush means the line just ended had no text, so it
            // gets an empty run. "a\n\nb" gives "a", "" and "b", the last two with newLine set. A
            // break at the very start gives an empty first run without newLine.
            if (startLine || runs.empty()) runs.push_back({"", styleSize(), styleColor(), startLine});
            startLine = true;
            i += br;
            continue;
        }
        if (text[i] == '<') {
            Tag tag = readTag(text, i);
            bool known = true;
            switch (tag.kind) {
            case TagKind::SizeOpen:
                // The flush must precede the push, or the text before the tag would take the new
                // size. The closing tags flush before their pop for the same reason.
                flush(), sizes.push_back(tag.size);
                break;
            case TagKind::ColorOpen:
                flush(), colors.push_back(tag.color);
                break;
            case TagKind::SizeClose:
                if (sizes.empty())
                    known = false;
                else
                    flush(), sizes.pop_back();
                break;
            case TagKind::ColorClose:
                if (colors.empty())
                    known = false;
                else
                    flush(), colors.pop_back();
                break;
            case TagKind::None:
                known = false;
                break;
            }
            if (known) {
                i += tag.length;
                continue;
            }
        }
        // For an unknown tag just the '<' is taken as text and scanning goes on behind it, so in
        // "<b<size=20>" the inner tag still works.
        pending.push_back(text[i]);
        ++i;
    }
    flush();
    if (startLine) runs.push_back({"", styleSize(), styleColor(), true}); // a break at the very end
    return runs;
}

std::string stripMarkup(std::string_view text) {
    std::string out;
    // Size and colour are placeholders here; runs split by style join up again in out.
    for (const TextRun& r : parseMarkup(text, 1, Color::white())) {
        if (r.newLine) out.push_back('\n');
        out += r.text;
    }
    return out;
}

} // namespace platform
