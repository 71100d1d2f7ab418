/*
 * Forwards a screen name to the analytics gateway, which decides whether to send it.
 */
#include "services/TavoroGameSetScreenName.h"

#include "services/AnalyticsManager.h"

void TavoroGameSetScreenName(std::string_view name) { AnalyticsManager::SendScreenView(name); }
