/*
 * Sets the badge image on each activation from a fresh call to DailyReword::ShowBadge().
 */
#include "museum/MuseumBadge.h"

#include "museum/DailyReword.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void MuseumBadge::awake() { img = gameObject().getComponent<platform::Image>(); }

void MuseumBadge::onEnable() {
    if (img) img->setEnabled(DailyReword::ShowBadge());
}
