// The controller's lives: the count and its icons, the out-of-lives pop-up with its
// restart and its life for a video, the restart button and the no-video pop-up.
#include "board/Tavoro.h"
#include "board/TavoroField.h"
#include "game/Heart.h"
#include "game/LifeRules.h"
#include "game/TavoroGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Animation.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

namespace {
// A new pop-up of that name, or nullptr (logged) when the game's data has none.
platform::Popup* takePopup(platform::World& world, const char* name) {
    // Asking for the template first turns a missing pop-up into a log line and a nullptr, which
    // both callers test before binding buttons.
    auto& popups = platform::PopupManager::of(world);
    if (!popups.hasTemplate(name)) {
        world.log().warning(std::string(name) + ": the pop-up is not in the game's data");
        return nullptr;
    }
    return popups.get(name);
}
} // namespace

void TavoroGame::setHeart(int count) {
    // Adds to the count and does not replace it: with 1 life left, setHeart(1) gives 2, and with 2
    // left, setHeart(3) stops at 3.
    heartCount = LifeRules::addLives(heartCount, count);
    setHeartActive();
}

void TavoroGame::addHeart(int count) {
    setHeart(count);
}

void TavoroGame::clearHeart() {
    for (Heart* h : heartList)
        if (h) h->clear();
}

void TavoroGame::setHeartActive() {
    const auto icons = LifeRules::heartIcons(heartCount, TavoroField::isInitializing);
    // Bounded by both lists, so a board wired with fewer icons than the rules describe still
    // works.
    for (size_t i = 0; i < heartList.size() && i < icons.size(); ++i)
        if (heartList[i]) heartList[i]->SetActiveObj(icons[i].shown, icons[i].delay);
    // setHeart, deleteOneHeart and addHeartDelayed change the count before coming here, so the
    // board updates its progress with the new number of lives.
    if (field) field->updateProgress();
}

bool TavoroGame::deleteOneHeart() {
    // The rule also gets the pending pop-up flag and the solved state, because losing the last
    // life does not in every case call for a new pop-up. A result without a delay ends below with
    // false and nothing scheduled.
    const LifeRules::LifeLoss loss = LifeRules::loseLife(heartCount, showingDialog, field && field->isSolved);
    heartCount = loss.count;
    setHeartActive();
    if (loss.livesLeft) return true;
    if (!loss.popupDelay) return false;
    // Stays set until showDelay runs or addHeartDelayed cancels it, marking the time in which a
    // pop-up is already on its way.
    showingDialog = true;
    invoke(&TavoroGame::showDelay, *loss.popupDelay);
    return false;
}

void TavoroGame::showDelay() {
    // Not once the board is solved, nor when lives came back meanwhile (a restart).
    if (!(field && field->isSolved) && heartCount == 0) {
        if (platform::Popup* p = takePopup(world(), "GameOver")) {
            p->bindButtons({[this] { restartFromGameOver(); }, [this] { recoverFromGameOver(); }});
            p->show();
        }
    }
    // Cleared even when no pop-up was shown; left set, it would keep telling loseLife that one is
    // still pending.
    showingDialog = false;
}

void TavoroGame::restartFromGameOver() {
    AnalyticsManager::SendLog("nolife_restart_tapped");
    if (!currentLevel) return;
    const TavoroLevel level = *currentLevel;
    // The stored progress is erased here, so LoadLevel can be called without resetProgress and
    // finds nothing to resume. ResetGame reaches the same end by passing resetProgress as true.
    TavoroSaveManager::SaveData().progress_data.erase(level.stageNo);
    TavoroSaveManager::Save();
    LoadLevel(level, false, false);
}

void TavoroGame::recoverFromGameOver() {
    AnalyticsManager::SendLog("nolife_recover_tapped");
    AdManager* ads = AdManager::instance;
    if (ads && ads->IsRewardedVideoAvailable()) {
        // The reward is registered before the video is shown, so it is in place whenever the video
        // ends. The life depends on this callback alone: nothing is granted after
        // ShowRewardedVideo returns.
        ads->SetUserReward(UserReward::Get1Life, [this](UserReward) {
            AnalyticsManager::SendLog("nolife_restart_rewarded");
            if (field) field->setCurrentScreenName();
            if (heartKaihuku) {
                heartKaihuku->setActive(true);
                if (auto* anim = heartKaihuku->getComponent<platform::Animation>()) anim->play("ClearImage");
            }
            // The life arrives only after the delay, leaving the recovery animation time to play;
            // addHeartDelayed then hides the animated object.
            invoke(&TavoroGame::addHeartDelayed, LifeRules::kRecoveryDelay);
        });
        ads->ShowRewardedVideo();
        return;
    }
    world().log().info("no rewarded video is available");
    ShowNoVideo();
}

void TavoroGame::addHeartDelayed() {
    if (heartKaihuku) heartKaihuku->setActive(false);
    heartCount = LifeRules::addLives(heartCount, 1);
    setHeartActive();
    // the board has a life again: an out-of-lives pop-up that opened meanwhile is stale
    auto& popups = platform::PopupManager::of(world());
    for (platform::Popup* p : popups.waiting()) // the waiting first: closing an open one opens the next
        if (p->name() == "GameOver") popups.hide(*p);
    for (platform::Popup* p : popups.open())
        if (p->name() == "GameOver") popups.hide(*p);
    // showDelay normally clears the flag itself. Once its call is cancelled it cannot, so the flag
    // has to be cleared here as well.
    if (heartCount > 0) cancelInvoke(&TavoroGame::showDelay), showingDialog = false;
}

void TavoroGame::ResetGame() {
    Tavoro::DoFeelVibration();
    AnalyticsManager::SendLog("game_restart_tapped");
    if (!currentLevel) return;
    // Copied because LoadLevel overwrites the level currentLevel points to.
    const TavoroLevel level = *currentLevel;
    LoadLevel(level, false, true);
}

void TavoroGame::ShowNoVideo() {
    if (platform::Popup* p = takePopup(world(), "NoVideo")) {
        p->bindButtons({[] { AnalyticsManager::SendLog("novideo_ok_tapped"); }});
        p->show();
    }
}
