/*
 * Pays the daily bonus in two steps, a burst first and the credit a second later, and lets the
 * player choose between the plain bonus and twice as much for a video. Both buttons of the dialog
 * lead to getCoin(), whose delayed call reaches addCoinSimple(), where the balance is changed,
 * shown and saved. The bonus itself is read from TavoroMuseum, so it must be set there before a
 * button is tapped.
 */
#include "museum/CoinSystemMuseum.h"
#include "platform/audio/Audio.h"

#include "game/TavoroGame.h"
#include "museum/CoinCounter.h"
#include "museum/CoinEffect.h"
#include "museum/TavoroMuseum.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/World.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

int CoinSystemMuseum::GetPutCount() const {
    return TavoroMuseum::instance ? TavoroMuseum::instance->dailyRewardCoin : 0;
}

void CoinSystemMuseum::CountUp() { getCoin(true); }
void CoinSystemMuseum::CountUp4() { getCoin(false); }

void CoinSystemMuseum::getCoin(bool isBasic) {
    const int bonus = GetPutCount();
    platform::Audio::play(world(), platform::SoundEffect::DailyBonus);
    // The product is cut to a whole number: a bonus of 75 gives 22 pieces (from 22.5) when basic
    // and 60 otherwise.
    if (coinEffect) coinEffect->Emit(int((isBasic ? 0.3 : 0.8) * bonus), isBasic);
    // The amount is taken now, so a later change of today's bonus does not alter it.
    if (isBasic)
        invokeFunction("museum.addCoin", [this, bonus] { addCoinSimple(bonus); }, kCreditDelay);
    else
        invokeFunction("museum.addDouble", [this, bonus] { addCoinSimple(2 * bonus); }, kCreditDelay);
}

void CoinSystemMuseum::addCoin() { addCoinSimple(GetPutCount()); }
void CoinSystemMuseum::addDouble() { addCoinSimple(2 * GetPutCount()); }

void CoinSystemMuseum::addCoinSimple(int count) {
    auto& data = TavoroSaveManager::SaveData();
    data.coin = platform::saturatingAdd(data.coin, count);
    if (coinCounter) coinCounter->setCoin(data.coin);
    TavoroSaveManager::Save();
}

void CoinSystemMuseum::emitCoinSimple(int count) {
    if (coinEffect) coinEffect->Emit(int(0.3 * count), true);
    addCoinSimple(count);
}

void CoinSystemMuseum::showDailyDialog() {
    // Both ways out of this function have to clear the flag again.
    showingDialog = true;
    auto& popups = platform::PopupManager::of(world());
    platform::Popup* popup = popups.hasTemplate("DailyReward") ? popups.get("DailyReward") : nullptr;
    if (!popup) {
        world().log().warning("DailyReward: the pop-up is not in the game's data");
        showingDialog = false;
        return;
    }
    // The first handler declines, the second asks for the video. Declining credits 1.5 s after the
    // tap: 0.5 here and 1 in getCoin().
    popup->bindButtons({
        [this, popup] {
            AnalyticsManager::SendLog("daily_loseit_tapped");
            invoke(&CoinSystemMuseum::CountUp, 0.5);
            popup->hide();
        },
        [this] {
            AnalyticsManager::SendLog("daily_get_tapped");
            AdManager* ads = AdManager::instance;
            if (!ads) {
                world().log().warning("DailyReward: no ad manager; the dialog comes back");
                showDailyDialog();
                return;
            }
            // The video ends later, perhaps after this component is gone, so both callbacks check
            // the token before they touch `this`. Without a reward nothing is credited and the
            // dialog opens again.
            auto alive = lifeToken().watch();
            ads->startRoutine(ads->DelayedCall(
                nullptr,
                [this, alive] {
                    if (alive.expired()) return;
                    AnalyticsManager::SendLog("daily_get_rewarded");
                    invoke(&CoinSystemMuseum::CountUp4, 0.1);
                    TavoroGame::SetScreenName("Museum");
                },
                [this, alive] {
                    if (!alive.expired()) showDailyDialog();
                }));
        },
    });
    popup->show();
    showingDialog = false;
}
