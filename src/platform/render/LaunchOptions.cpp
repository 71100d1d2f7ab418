/*
 * Turns the command-line words into a LaunchOptions record and holds the usage text. The parser
 * walks the words once, left to right; an option that needs a value takes the word after it, and
 * numbers go through two converters that accept only a word that is a number to its last
 * character. The first problem ends the walk with a reason in the error text, and the options read
 * until then stay in the result, so a caller has to look at the error first. An option given twice
 * keeps its last value.
 */
#include "platform/render/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Comparing the end pointer refuses trailing text: "12" passes, while "12a" stops at the a and
// fails. An empty word, a leading space or plus sign, and a number too large for int fail as well.
bool toInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "inf" and "nan" get through, since from_chars reads them as numbers, so each caller checks the
// range itself.
bool toDouble(const std::string& s, double& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace

std::string launchUsage() {
    return "usage: tavoro [options]\n"
           "  --data-dir DIR         folder for the save file and logs (default $XDG_DATA_HOME/tavoro)\n"
           "  --lang ja|en           language of the game's texts\n"
           "  --level N              open catalogue level N on the board\n"
           "  --screenshot FILE      render offscreen (no window needed) and save a PNG, then exit\n"
           "  --after SECONDS        game seconds to run before the screenshot (default 1)\n"
           "  --size WxH             size of the screenshot in pixels (default 750x1334)\n"
           "  --script FILE          play timed pointer events from FILE (lines: SECONDS press|move|release|tap X Y,\n"
           "                         SECONDS drag X1 Y1 X2 Y2, SECONDS tap on OBJECT, SECONDS wheel X Y NOTCHES,\n"
           "                         SECONDS key NAME with NAME escape, f11 or a game key: left right up down\n"
           "                         tab enter space backspace a..z, each after an optional shift+, and\n"
           "                         shift-released; canvas units, y up)\n"
           "  --remote-config FILE   values file of the remote configuration (default DATA_DIR/remote_config.json)\n"
           "  --dev-run              a development run: analytics events are only logged, the settings\n"
           "                         show the developer tools\n"
           "  --help                 this text\n"
           "Keys: Escape closes what is on top (a pop-up, the museum's picker) or goes back a screen,\n"
           "F11 toggles full screen. On the board: the arrows or WASD move the cursor, Space or Enter\n"
           "fills, X or Backspace crosses, Shift with an arrow paints along the line, Tab or C switches\n"
           "pen and cross, H asks for a hint, R restarts, Shift+Tab goes to the screen's buttons.\n"
           "Elsewhere Tab, Shift+Tab or the arrows move the focus and Enter or Space presses.\n"
           "The right mouse button crosses while held; the wheel scrolls the level select and the\n"
           "museum's picker.\n";
}

ParsedLaunch parseLaunchOptions(const std::vector<std::string>& args) {
    ParsedLaunch p;
    auto& o = p.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then reaches the next option. Whatever
        // word follows is taken, even one that looks like an option: "--lang --level" yields
        // "--level", which the language check refuses.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                p.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Does not end the walk, so a mistake in a later word is still reported.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return p;
            o.dataDir = v;
        } else if (a == "--lang") {
            if (!value(v)) return p;
            if (v != "ja" && v != "en") {
                p.error = "--lang takes ja or en, not \"" + v + "\"";
                return p;
            }
            o.lang = v;
        } else if (a == "--level") {
            if (!value(v)) return p;
            int n = 0;
            // Only the lower bound is checked; the catalogue's size plays no part here.
            if (!toInt(v, n) || n < 1) {
                p.error = "--level takes a level number from 1, not \"" + v + "\"";
                return p;
            }
            o.level = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return p;
            o.screenshot = v;
        } else if (a == "--after") {
            if (!value(v)) return p;
            double s = 0;
            if (!toDouble(v, s) || !(s >= 0 && s <= 3600)) {   // NaN fails both
                p.error = "--after takes seconds from 0 to 3600, not \"" + v + "\"";
                return p;
            }
            o.after = s;
        } else if (a == "--script") {
            if (!value(v)) return p;
            o.script = v;
        } else if (a == "--remote-config") {
            if (!value(v)) return p;
            o.remoteConfig = v;
        } else if (a == "--quit-after") {
            if (!value(v)) return p;
            // Zero is refused because it is the default that stands for no time limit. isfinite
            // keeps out "inf", which would pass the > 0 test.
            if (!toDouble(v, o.quitAfter) || !(o.quitAfter > 0 && std::isfinite(o.quitAfter))) {
                p.error = "--quit-after takes a number of seconds, not \"" + v + "\"";
                return p;
            }
        } else if (a == "--report-cpu-from") {
            if (!value(v)) return p;
            // Zero is a valid start here, because the default for "not reported" is negative.
            if (!toDouble(v, o.reportCpuFrom) || !(o.reportCpuFrom >= 0 && std::isfinite(o.reportCpuFrom))) {
                p.error = "--report-cpu-from takes a number of seconds, not \"" + v + "\"";
                return p;
            }
        } else if (a == "--report-first-frame") {
            o.reportFirstFrame = true;
        } else if (a == "--dev-run") {
            o.devRun = true;
        } else if (a == "--size") {
            if (!value(v)) return p;
            auto x = v.find('x');
            int w = 0, h = 0;
            // Split at the first x: "750x1334" gives "750" and "1334". The npos test has to come
            // first: without an x both substr calls would return the whole word, and "750" would
            // pass as 750 by 750. A second x, as in "16x16x2", leaves "16x2", which toInt refuses.
            if (x == std::string::npos || !toInt(v.substr(0, x), w) || !toInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
                w > 8192 || h > 8192) {
                p.error = "--size takes WIDTHxHEIGHT in pixels (16 to 8192), not \"" + v + "\"";
                return p;
            }
            o.width = w, o.height = h;
        } else {
            p.error = "unknown option \"" + a + "\" (try --help)";
            return p;
        }
    }
    return p;
}

} // namespace platform
