// SDL's key codes as the game's key events (platform/ui/KeyEvent.h): arrows, Tab,
// Enter (either one), Space, Backspace and the letters; nullopt for any other key.
#pragma once

#include "platform/ui/KeyEvent.h"

#include <SDL.h>

#include <optional>

namespace platform {

std::optional<KeyEvent> keyFromSdl(SDL_Keycode sym, bool shift);

} // namespace platform
