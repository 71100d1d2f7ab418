#include "services/SetScreenName.h"

#include "services/AdManager.h"
#include "services/ServicesGameLink.h"
#include "services/TavoroGameSetScreenName.h"

void SetScreenName::onEnable() {
    if (!ServicesGameLink::controllerExists()) return;
    TavoroGameSetScreenName(name);
    if (AdManager::instance) AdManager::instance->DisplayBanner();
}
