#include "museum/CoinSystem.h"
#include "platform/audio/Audio.h"

#include "board/TavoroField.h"
#include "museum/CoinCounter.h"
#include "museum/CoinEffect.h"
#include "museum/CoinRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/World.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/ServicesGameLink.h"

#include <string>

void CoinSystem::awake() {
    if (!field) field = gameObject().getComponent<TavoroField>();
}

// --- Level flow ---

void CoinSystem::Init() {
    offerSpent_ = false;
    StopDenkyu();
    setMoreCoinAlpha(1);
    setHintCoinMode();
}

void CoinSystem::solved() {
    SetMoreCoinAnimation(false);
    offerSpent_ = false;
    if (moreCoinButton) moreCoinButton->setInteractable(true);
    // The reward is fixed at the solve: a level loaded (or solved) before the credits
    // arrive must not change what this one pays.
    const int n = GetPutCount();
    solvedReward_ = n;
    burstQueue_.push_back(n);
    if (profitCoinText) profitCoinText->setText("+ " + std::to_string(n));
    if (clearCoinText) clearCoinText->setText(std::to_string(CoinRules::offerTotal(n)));
    invoke(&CoinSystem::GetCoinSequence, kFirstBurstDelay);
}

int CoinSystem::GetPutCount() {
    return field ? field->GetPutCount() : 0;
}

int CoinSystem::reward() {
    return solvedReward_ >= 0 ? solvedReward_ : GetPutCount();
}

// --- Reward sequence ---

namespace {

// The oldest waiting amount, or `otherwise` when none waits (a step run on its own).
int takeFront(std::deque<int>& queue, int otherwise) {
    if (queue.empty()) return otherwise;
    const int v = queue.front();
    queue.pop_front();
    return v;
}

} // namespace

void CoinSystem::GetCoinSequence() {
    // every solve waits the same times, so the queues keep the solves' order
    const int n = takeFront(burstQueue_, reward());
    creditQueue_.push_back(n);
    if (coinEffect) coinEffect->Emit(CoinRules::rewardBurstPieces(n), true);
    invoke(&CoinSystem::CountUp, countUpWaitTime);
}

void CoinSystem::CountUp() {
    getCoin(takeFront(creditQueue_, reward()));
    // An x4 already taken leaves its button dimmed and quiet: no call for attention.
    if (!offerSpent_) SetMoreCoinAnimation(true);
}

void CoinSystem::CountUp4() {
    // Credit what the grant promised (grants are credited in the order they came).
    getCoin(takeFront(pendingExtra_, CoinRules::offerExtra(reward())));
}

void CoinSystem::getCoin(int count) {
    auto& record = TavoroSaveManager::SaveData();
    record.coin = platform::saturatingAdd(record.coin, count);
    TavoroSaveManager::Save();
    if (coinCounter) coinCounter->setCoin(record.coin);
}

void CoinSystem::get4xCoin() {
    const int extra = CoinRules::offerExtra(reward());
    pendingExtra_.push_back(extra);
    offerSpent_ = true;
    if (coinEffect) coinEffect->Emit(CoinRules::offerBurstPieces(reward()), false);
    invoke(&CoinSystem::CountUp4, countUpWaitTime);
    if (moreCoinButton) moreCoinButton->setInteractable(false);
    setMoreCoinAlpha(0.3f);
}

// --- Player requests ---

bool CoinSystem::developerMode() const {
    return TavoroSaveManager::SaveData().option.enable_dev_mode || AnalyticsManager::IsDevelopmentRun();
}

void CoinSystem::rereportScreen() {
    if (field) field->setCurrentScreenName();
}

bool CoinSystem::showRewardedVideo(std::function<void()> onRewarded) {
    AdManager* ads = AdManager::instance;
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        world().log().info("no rewarded video is available");
        ServicesGameLink::showNoVideo();
        return false;
    }
    platform::Weak<CoinSystem> self(this);
    ads->SetUserReward(UserReward::Open3Cell, [self, onRewarded](UserReward) {
        // the board may have gone while the video played
        if (self.get()) onRewarded();
    });
    ads->ShowRewardedVideo();
    return true;
}

void CoinSystem::NeedMoreCoins() {
    loadLevelTime = world().time();
    if (developerMode()) {
        get4xCoin();
        return;
    }
    AnalyticsManager::SendLog("coin_4x_tapped");
    showRewardedVideo([this] {
        AnalyticsManager::SendLog("coin_4x_rewarded");
        get4xCoin();
        rereportScreen();
    });
}

namespace {

// Is there a filled cell of the answer still unmarked, for a hint to open?
bool hintCellLeft(const Grid<Tavoro::CellStatus>& marks, const TavoroLevel& answer) {
    for (int r = 0; r < marks.rows(); ++r)
        for (int c = 0; c < marks.cols(); ++c)
            if (marks(r, c) == Tavoro::CellStatus::None && answer.isFilled(r, c)) return true;
    return false;
}

} // namespace

void CoinSystem::wantHelp() {
    loadLevelTime = world().time();
    // A solved board (or one waiting for its clear) has nothing left to open: the
    // player is not charged 200 coins or a video for nothing.
    if (field && (field->isSolved || !hintCellLeft(field->marks(), field->answer))) {
        world().log().info("hint refused: no cell left to open");
        return;
    }
    auto& record = TavoroSaveManager::SaveData();
    if (CoinRules::hintCostsCoins(record.coin)) {
        AnalyticsManager::SendLog("game_hint_coin");
        record.coin = CoinRules::balanceAfterHint(record.coin);
        TavoroSaveManager::Save();
        platform::Audio::play(world(), platform::SoundEffect::Purchase);
        if (coinCounter) coinCounter->setCoin(record.coin);
        setHintCoinMode();
        hint();
        return;
    }
    if (record.option.enable_dev_mode) {
        hint();
        return;
    }
    AnalyticsManager::SendLog("game_hint_tapped");
    showRewardedVideo([this] {
        AnalyticsManager::SendLog("game_hint_rewarded");
        hint();
        rereportScreen();
    });
}

void CoinSystem::hint() {
    if (field)
        field->doHint();
    else
        world().log().warning("CoinSystem: no board to open a hint on");
}

// --- Buttons and bulb ---

void CoinSystem::setHintCoinMode() {
    if (hintCoinModeObject)
        hintCoinModeObject->setActive(CoinRules::hintCostsCoins(TavoroSaveManager::SaveData().coin));
}

void CoinSystem::setMoreCoinAlpha(float alpha) {
    for (auto* t : moreCoinText)
        if (t) t->setAlpha(alpha);
    for (auto* s : moreCoinSprite)
        if (s) s->setAlpha(alpha);
    for (auto* a : moreCoinAnimator)
        if (a) a->setEnabled(alpha > 0.9f);
}

void CoinSystem::SetMoreCoinAnimation(bool f) {
    for (auto* a : moreCoinAnimator) {
        if (!a) continue;
        a->setEnabled(f);
        a->setNormalizedTime(0);
    }
}

void CoinSystem::StopDenkyu() {
    if (hintDenkyu) hintDenkyu->setEnabled(false);
    loadLevelTime = world().time();
}

void CoinSystem::update() {
    // The bulb lights after a quiet spell with nothing on screen moving meanwhile.
    world().wakeAt(loadLevelTime + kBulbIdleTime);
    if (world().time() - loadLevelTime > kBulbIdleTime) {
        if (hintDenkyu) hintDenkyu->setEnabled(true);
        invoke(&CoinSystem::StopDenkyu, kBulbPlayTime);
    }
}
