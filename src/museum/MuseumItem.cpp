/*
 * Draws one picker entry from its stored offer and the save. Setup copies the offer in and sets
 * the state marks, then leaves frame, mark and cover to SetWaku, which compares the saved walls
 * with the museum's selected slot. The other entry points rerun these once an offer exists.
 */
#include "museum/MuseumItem.h"

#include "museum/TavoroMuseum.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"

#include <string>

namespace {
void setShown(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const platform::GameObject* o) { return o && o->activeInHierarchy(); }
} // namespace

void MuseumItem::onEnable() {
    if (item) SetWaku();
}

void MuseumItem::Setup(const MuseumItemData& data) {
    item = data;
    for (platform::Text* t : price)
        if (t) t->setText(std::to_string(data.price));
    if (image) image->setPicture(data.level.spriteBG);
    // All three marks go off first, so an entry set up again after a purchase keeps no stale one.
    setShown(movieObj, false);
    setShown(noMoneyObj, false);
    setShown(unActiveObj, false);
    if (data.solved) {
        setShown(lockObj, false);
        setShown(lockPanel, false);
        if (TavoroSaveManager::GetPurchaseStatus(data.level.imageName)) {
            SetWaku();
            return;
        }
        if (data.isMovie)
            setShown(movieObj, true);
        else if (TavoroSaveManager::SaveData().coin < data.price)
            setShown(noMoneyObj, true);
        else
            setShown(unActiveObj, true);
        SetWaku();
    } else {
        setShown(lockObj, true);
        setShown(lockPanel, true);
        SetWaku();
    }
}

void MuseumItem::refresh() {
    if (item) Setup(*item);
}

void MuseumItem::SetWaku() {
    if (!item) return;
    const auto& put = TavoroSaveManager::SaveData().museum_put;
    const int selected = TavoroMuseum::instance ? TavoroMuseum::instance->selectingIndex : 0;
    platform::GameObject* none = nullptr;
    auto sel = [&](int k) { return size_t(k) < slector.size() ? slector[size_t(k)] : none; };
    int slot = -1;
    for (int k = 0; k < 3; ++k) {
        if (put[size_t(k)] == item->level.imageName) {
            // This turns the frame on even for an unselected slot; the block after the loop
            // settles it.
            if (!shown(wakuObj)) {
                setShown(wakuObj, true);
                if (shown(sel(k))) {
                    setShown(sel(k), false);
                    setShown(lockPanel, false);
                }
            }
            slot = k;
        } else if (shown(sel(k))) {
            setShown(sel(k), false);
            setShown(lockPanel, shown(lockObj));
        }
    }
    // With the artwork in slot 2 and slot 0 selected, mark 2 and the cover go on and the frame
    // goes off.
    if (slot >= 0) {
        if (slot == selected) {
            setShown(wakuObj, true);
            setShown(lockPanel, false);
        } else {
            setShown(sel(slot), true);
            setShown(wakuObj, false);
            setShown(lockPanel, true);
        }
    } else if (shown(wakuObj)) {
        setShown(wakuObj, false);
        setShown(lockPanel, shown(lockObj));
    }
    // Runs last, so an unsolved artwork stays covered whatever the steps above chose.
    if (!item->solved) setShown(lockPanel, true);
}
