/*
 * Sorts one SDL key code into a key event with a single switch, carrying the shift state along
 * unchanged.
 */
#include "platform/render/SdlKeys.h"

namespace platform {

std::optional<KeyEvent> keyFromSdl(SDL_Keycode sym, bool shift) {
    KeyEvent e;
    e.shift = shift;
    switch (sym) {
    case SDLK_LEFT: e.key = Key::Left; break;
    case SDLK_RIGHT: e.key = Key::Right; break;
    case SDLK_UP: e.key = Key::Up; break;
    case SDLK_DOWN: e.key = Key::Down; break;
    case SDLK_TAB: e.key = Key::Tab; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: e.key = Key::Enter; break;
    case SDLK_SPACE: e.key = Key::Space; break;
    case SDLK_BACKSPACE: e.key = Key::Backspace; break;
    default:
        // SDL numbers a to z in sequence and reports the unshifted code, so SDLK_c yields 'c'
        // either way and only e.shift differs.
        if (sym >= SDLK_a && sym <= SDLK_z) {
            e.key = Key::Letter;
            e.letter = char('a' + (sym - SDLK_a));
            break;
        }
        return std::nullopt;
    }
    return e;
}

} // namespace platform
