/*
 * Translates key names to events and back through one table, so an entry added there works in both
 * directions. Letters are not in it: a range test recognises them, and the event carries the
 * character itself.
 */
#include "platform/ui/KeyEvent.h"

#include <array>
#include <utility>

namespace platform {

namespace {
constexpr std::array<std::pair<std::string_view, Key>, 9> kNames{{{"left", Key::Left},
                                                                  {"right", Key::Right},
                                                                  {"up", Key::Up},
                                                                  {"down", Key::Down},
                                                                  {"tab", Key::Tab},
                                                                  {"enter", Key::Enter},
                                                                  {"space", Key::Space},
                                                                  {"backspace", Key::Backspace},
                                                                  {"shift-released", Key::ShiftReleased}}};
} // namespace

std::optional<KeyEvent> keyFromName(std::string_view name) {
    KeyEvent e;
    // The prefix is cut off before the lookup, so "shift+x" leaves "x" with shift set. It is cut
    // once, and "shift+" alone leaves an empty name, which ends in nullopt.
    if (name.starts_with("shift+")) e.shift = true, name.remove_prefix(6);
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        e.key = Key::Letter, e.letter = name[0];
        return e;
    }
    for (auto& [n, k] : kNames)
        if (n == name) {
            e.key = k;
            return e;
        }
    return std::nullopt;
}

std::string keyName(const KeyEvent& e) {
    std::string s = e.shift ? "shift+" : "";
    if (e.key == Key::Letter) return s + e.letter;
    for (auto& [n, k] : kNames)
        if (k == e.key) return s + std::string(n);
    // A Key without a table entry gets a name that keyFromName refuses.
    return s + "?";
}

} // namespace platform
