/*
 * Replaces the saved balance with target rather than adding to it.
 */
#include "museum/AddMoney.h"

#include "save/TavoroSaveManager.h"

void AddMoney::SetMoney() {
    TavoroSaveManager::SaveData().coin = target;
    TavoroSaveManager::Save();
}
