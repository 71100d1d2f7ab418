#include "services/SetScreenName.h"

#include "game/TavoroGame.h"
#include "services/AdManager.h"

void SetScreenName::onEnable() {
    // views made before the controller (or after it went) report nothing
    if (!TavoroGame::instance) return;
    TavoroGame::SetScreenName(name);
    if (AdManager::instance) AdManager::instance->DisplayBanner();
}
