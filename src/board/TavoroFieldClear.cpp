// The board's hints and its clear sequence: three cells opened for a paid hint, the
// clue strips cleared away, the picture fading in from the last painted cell, the
// glide to the clear place, the buttons on their timetable and, on levels 5, 11, 17,
// ..., the level's picture offered as an artwork for a video.
#include "board/Cell.h"
#include "platform/audio/Audio.h"
#include "board/ClearRules.h"
#include "board/TavoroField.h"
#include "game/TavoroGame.h"
#include "museum/CoinSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <vector>

using CS = Tavoro::CellStatus;

namespace {
constexpr float kNextButtonAway = -1000; // the next button's x until it slides in
} // namespace

// --- Hints ---

void TavoroField::wantHelp() {
    if (!coinSystem) coinSystem = gameObject().getComponent<CoinSystem>();
    if (coinSystem)
        coinSystem->wantHelp();
    else
        world().log().warning("wantHelp: the board has no coin controller");
}

void TavoroField::doHint() {
    invoke(&TavoroField::openRandomCell, 0.3);
    // Each reveal is its own scheduled call: one name scheduled again would replace it.
    invokeFunction(
        std::string(kSecondReveal), [this] { openRandomCell(); }, 0.6);
    invokeFunction(
        std::string(kThirdReveal), [this] { openRandomCell(); }, 0.9);
}

void TavoroField::openRandomCell() {
    std::vector<CellXY> candidates;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (Cell* cell = cells.get(r, c, nullptr);
                cell && cell->state() == CS::None && answer.isFilled(r, c))
                candidates.push_back({c, r});
    if (!candidates.empty()) {
        const CellXY p = candidates[size_t(world().random().range(0, int(candidates.size())))];
        drawCell(p.x, p.y, true);
    }
    updateProgress();
}

int TavoroField::GetPutCount() {
    int n = 0;
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c)
            if (Cell* cell = cells(r, c); cell && cell->state() == CS::Yes) ++n;
    return width == 5 ? n * 3 : n;
}

void TavoroField::forceSolve() {
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j)
            drawCell(i, j, true);
}

void TavoroField::SetHideMode(bool f) {
    HideMode = f;
}

void TavoroField::SetHideObject() {
    if (!HideMode) return;
    for (auto* o : hideModeObject)
        if (o) o->setActive(false);
}

// --- The clear ---

void TavoroField::solved() {
    if (!coinSystem) coinSystem = gameObject().getComponent<CoinSystem>();
    if (!HideMode && coinSystem) coinSystem->solved();
    TavoroGame::SetScreenName("ClearScreen");
    isSolved = true;
    clearedLevel = answer;

    for (auto* o : hideWhenClear)
        if (o) o->setActive(false);
    if (coinCounter) coinCounter->setActive(false);
    if (settingButton) settingButton->setActive(false);

    hRowCounters.clear();
    vRowCounters.clear();
    for (auto* o : destroyPool)
        if (o) world().destroy(*o);
    destroyPool.clear();

    const int stageNo = level.stageNo;
    if (stageNo == 1) {
        if (tutorialRoot) tutorialRoot->setActive(false);
        if (notTutorialRoot) notTutorialRoot->setActive(true);
    }

    // The next button waits off screen until its slide.
    if (nextButtonRT) {
        auto& rt = nextButtonRT->rect();
        // A button still waiting off screen (its last slide never came) keeps its place.
        if (rt.anchoredPosition.x != kNextButtonAway) slideInNextButtonTargetX = rt.anchoredPosition.x;
        rt.anchoredPosition.x = kNextButtonAway;
    }
    slideInNextButtonStartTime = 0;

    if (ClearRules::offersNewArtwork(stageNo, TavoroSaveManager::GetPurchaseStatus(answer.imageName))) {
        if (moreCoinButton) moreCoinButton->setInteractable(false);
        invoke(&TavoroField::showNewArtwork, 1.5);
    }
    if (stageNo == 6)
        invoke(&TavoroField::showStarDialog, 2.5);
    else if (stageNo == 13)
        invoke(&TavoroField::showMessageDialog, 2.5);

    invoke(&TavoroField::slideInNextkButton, 5.0);
    invoke(&TavoroField::solveEffect, 0.0);
    invoke(&TavoroField::showSettingButton, 2.0);

    platform::Audio::play(world(), platform::SoundEffect::Solved);
    world().log().info("level " + std::to_string(stageNo) + " solved");
    if (TavoroGame* game = TavoroGame::instance) game->solved(answer);
}

void TavoroField::solveEffect() {
    platform::Audio::play(world(), platform::SoundEffect::PictureWave);
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.cols(); ++c)
            if (Cell* cell = cells(r, c))
                cell->AnsFadeIn(ClearRules::pictureWaveDelay(r, c, lastXY.x, lastXY.y, width));
    invoke(&TavoroField::clearFadeIn, 1.0);
}

void TavoroField::clearFadeIn() {
    if (!isSolved) return; // another level is on the board now
    hRowCounters.clear();
    vRowCounters.clear();
    clearMoving = true;
    clearMoveStart = world().time();
}

void TavoroField::showSettingButton() {
    if (settingButton) settingButton->setActive(true);
}

void TavoroField::slideInNextkButton() {
    if (isSolved) slideInNextButtonStartTime = world().time();
}

void TavoroField::showStarDialog() {
    startRoutine(AnalyticsManager::ShowAndroidReview());
}

void TavoroField::showMessageDialog() {
    AnalyticsManager::SetupMessaging();
}

void TavoroField::fixedUpdate() {
    tutorialFixedUpdate();
    const double now = world().time();
    // A level opened during the clear is not moved or uncovered by the old clear.
    if (!isSolved) {
        clearMoving = false;
        slideInNextButtonStartTime = 0;
    }
    if (slideInNextButtonStartTime > 0 && nextButtonRT) {
        auto& rt = nextButtonRT->rect();
        rt.anchoredPosition.x =
            ClearRules::nextButtonX(now - slideInNextButtonStartTime, slideInNextButtonTargetX);
    }
    if (clearMoving) {
        const double T = ClearRules::glideProgress(now - clearMoveStart);
        const float u = float(std::clamp(T, 0.0, 1.0));
        const platform::Vec2 S = baseFieldPos_forClear;
        const platform::Vec2 E = isIPad ? clearPositionWide : clearPositionPhone;
        auto& rt = gameObject().rect();
        rt.anchoredPosition = S + (E - S) * u;
        const float s = 1 - (1 - ClearRules::kClearScale) * u;
        rt.scale = {s, s, 1};
        if (T >= ClearRules::kGlideEnd) {
            for (auto* o : showWhenClear)
                if (o) o->setActive(true);
            if (coinCounter) coinCounter->setActive(true);
            if (ps) ps->restart();
            SetHideObject();
            clearMoving = false;
        }
    }
}

// --- The artwork offer ---

void TavoroField::showNewArtwork() {
    auto& popups = platform::PopupManager::of(world());
    platform::Popup* popup = popups.hasTemplate("NewArtWork") ? popups.get("NewArtWork") : nullptr;
    if (popup) {
        popup->bindButtons({
            [] { AnalyticsManager::SendLog("newartwork_loseit_tapped"); },
            [this] {
                AnalyticsManager::SendLog("newartwork_get_tapped");
                AdManager* ads = AdManager::instance;
                if (!ads) {
                    world().log().warning("NewArtWork: no ad manager; the offer comes back");
                    showNewArtwork();
                    return;
                }
                ads->startRoutine(ads->DelayedCall(
                    nullptr, [this] { grantNewArtwork(); }, [this] { showNewArtwork(); }));
            },
        });
        popup->show();
    } else {
        world().log().warning("NewArtWork: the pop-up is not in the game's data");
    }
    if (moreCoinButton) moreCoinButton->setInteractable(true);
}

void TavoroField::grantNewArtwork() {
    AnalyticsManager::SendLog("newartwork_get_rewarded");
    // The solved level's picture, even when another level has been opened since.
    TavoroSaveManager::SaveData().purchased_level[clearedLevel.imageName] = true;
    TavoroSaveManager::Save();
    if (newAwtworkRewordImage) newAwtworkRewordImage->setPicture(clearedLevel.spriteBG);
    if (newAwtworkRewordEffectAnimation) {
        // The card stands over the solved picture, wherever the clear's glide left the
        // board: centred on its cells, so none of them shows beside the card.
        if (height > 0 && width > 0 && cells(0, 0) && cells(height - 1, width - 1)) {
            const platform::Vec2 a = cells(0, 0)->gameObject().canvasCenter();
            const platform::Vec2 b = cells(height - 1, width - 1)->gameObject().canvasCenter();
            newAwtworkRewordEffectAnimation->setPosition((a + b) * 0.5f);
        }
        newAwtworkRewordEffectAnimation->setActive(true);
    }
    Tavoro::DoSuccessVibration();
    if (ps) ps->restart();
}
