/*
 * Reads a script of timed pointer and key events line by line into a list ordered by time. Each
 * line is split into words, its time is checked against the line before, and its verb decides
 * which words must follow. The first bad line ends the reading with an error naming file and line,
 * so a caller gets either the whole script or no events at all.
 */
#include "platform/render/PointerScript.h"
#include "platform/ui/KeyEvent.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace platform {

namespace {

// Refusing infinity and NaN here lets the callers' range checks work with plain comparisons, which
// NaN would slip past.
bool number(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A point far off the 750 x 1334 canvas is a typo; past float range it would even
// turn into infinity on the way to the pointer.
constexpr double kMaxCoordinate = 100000;

} // namespace

PointerScript parsePointerScript(std::string_view text, std::string_view fileName) {
    PointerScript out;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    double last = 0;
    // Clears the events already read, so half a script is never played.
    auto fail = [&](const std::string& what) {
        out.error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + what;
        out.events.clear();
        return out;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // getline leaves the carriage return of a CRLF line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty() || w[0][0] == '#') continue;
        ScriptEvent e;
        if (!number(w[0], e.time) || e.time < 0) return fail("expected a time in seconds, found \"" + w[0] + "\"");
        // Equal times are allowed; such events keep the order of their lines.
        if (e.time < last) return fail("events must not go back in time");
        last = e.time;
        if (w.size() < 2) return fail("expected press, move, release, tap, drag, wheel or key after the time");
        const std::string& verb = w[1];
        auto coords = [&](size_t from, size_t count, std::vector<double>& v) {
            // The count must match exactly, so extra words are an error too: "2 drag 0 0 100 200"
            // has 6 words, from 2 plus count 4. The coordinate limit holds for the wheel's notches
            // as well.
            if (w.size() != from + count) return false;
            v.resize(count);
            for (size_t k = 0; k < count; ++k)
                if (!number(w[from + k], v[k]) || std::fabs(v[k]) > kMaxCoordinate) return false;
            return true;
        };
        std::vector<double> v;
        if (verb == "press" || verb == "move" || verb == "release" || verb == "tap") {
            e.kind = verb == "press" ? ScriptEvent::Kind::Press : verb == "move" ? ScriptEvent::Kind::Move
                     : verb == "release" ? ScriptEvent::Kind::Release : ScriptEvent::Kind::Tap;
            // Both forms have four words, so "on" is tested before the numbers are tried. The name
            // is one word and cannot hold spaces.
            if (w.size() == 4 && w[2] == "on") {
                e.object = w[3];
            } else if (coords(2, 2, v)) {
                e.a = {float(v[0]), float(v[1])};
            } else {
                return fail("expected X Y or \"on NAME\" after " + verb);
            }
        } else if (verb == "drag") {
            if (!coords(2, 4, v)) return fail("expected X1 Y1 X2 Y2 after drag");
            e.kind = ScriptEvent::Kind::Drag;
            e.a = {float(v[0]), float(v[1])};
            e.b = {float(v[2]), float(v[3])};
        } else if (verb == "wheel") {
            if (!coords(2, 3, v)) return fail("expected X Y NOTCHES after wheel");
            e.kind = ScriptEvent::Kind::Wheel;
            e.a = {float(v[0]), float(v[1])};
            e.b = {0, float(v[2])};
        } else if (verb == "key") {
            // escape and f11 are accepted by name here, apart from the keys keyFromName knows.
            if (w.size() != 3 || (w[2] != "escape" && w[2] != "f11" && !keyFromName(w[2])))
                return fail("expected a key name after key (escape, f11, left, shift+right, tab, enter, space, x, ...)");
            e.kind = ScriptEvent::Kind::Key;
            e.key = w[2];
        } else {
            return fail("unknown event \"" + verb + "\"");
        }
        out.events.push_back(std::move(e));
    }
    return out;
}

} // namespace platform
