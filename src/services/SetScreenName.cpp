#include "services/SetScreenName.h"

#include "game/TavoroGame.h"
#include "services/AdManager.h"

void SetScreenName::onEnable() {
    // Views shown before the controller exists (or after it went) report nothing, nor
    // does a view shown while the game is being built and started: the player sees
    // the first screen only when the start-up has opened it.
    if (!TavoroGame::instance || TavoroGame::instance->initializing) return;
    TavoroGame::SetScreenName(name);
    if (AdManager::instance) AdManager::instance->DisplayBanner();
}
