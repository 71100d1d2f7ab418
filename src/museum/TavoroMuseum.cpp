/*
 * Runs the museum screen from activation to purchase. onEnable calls Setup, which hangs the saved
 * pictures and starts the SetupMuseum routine; that rebuilds offers, visitors and picker entries,
 * and the picker methods then work on those lists. The save is what the parts share: hanging,
 * buying and unlocking change and store it, then have the entries redraw from it. SelectImage and
 * getNewArtwork call each other, with ownership recorded in between so that the second pass hangs
 * the new artwork.
 */
#include "museum/TavoroMuseum.h"
#include "platform/audio/Audio.h"

#include "board/Tavoro.h"
#include "game/TavoroGame.h"
#include "museum/ArtworkOfferRules.h"
#include "museum/CoinCounter.h"
#include "museum/CoinSystemMuseum.h"
#include "museum/DailyReword.h"
#include "museum/MuseumItem.h"
#include "museum/Visiter.h"
#include "museum/VisitorRules.h"
#include "museum/WallImage.h"
#include "museum/WallRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <string>

TavoroMuseum* TavoroMuseum::instance = nullptr;

namespace {
// The initializer runs once to register the hook; a world reset then leaves no pointer to the old
// world's museum.
const bool kResetHooked = [] {
    platform::World::addResetHook("TavoroMuseum", [] { TavoroMuseum::instance = nullptr; });
    return true;
}();
constexpr const char* kUtcPattern = "yyyy/MM/dd HH:mm:ss";

// Null stands for both a missing game and an empty level list, so callers need a single test.
const std::vector<TavoroLevel>* catalogue() {
    TavoroGame* game = TavoroGame::instance;
    if (!game || game->levels.empty()) return nullptr;
    return &game->levels;
}
} // namespace

TavoroMuseum::~TavoroMuseum() {
    // Another museum may have taken the pointer in its awake, so only the current holder clears
    // it.
    if (instance == this) instance = nullptr;
}

void TavoroMuseum::awake() {
    instance = this;
    coinSystem = gameObject().getComponent<CoinSystemMuseum>();
}

void TavoroMuseum::start() {
    selectingIndex = 0;
    // The first activation has already set the museum up (and decided the badge) by now.
    if (badge && museumItemDatas.empty()) badge->setActive(false);
    // Walls and number buttons are paired by index. When the counts differ no button is wired, and
    // the closed-panel state below is not set either.
    if (wallImages.size() != numbers.size()) {
        world().log().error("invalid n of children");
        return;
    }
    for (size_t i = 0; i < wallImages.size(); ++i) {
        if (wallImages[i])
            if (auto* b = wallImages[i]->gameObject().getComponent<platform::Button>()) setEvent(*b, int(i));
        if (numbers[i])
            if (auto* b = numbers[i]->gameObject().getComponent<platform::Button>()) setEvent(*b, int(i));
    }
    // The close button starts with no width; showPanel widens it when the picker opens.
    if (panelButtonClose) panelButtonClose->rect().scale = {0, 1, 1};
    if (panelButtonCloseBG) panelButtonCloseBG->setActive(false);
    if (panel) panel->rect().anchoredPosition = {0, 0};
    for (auto* w : wallImages)
        if (w && w->waku) w->waku->setActive(false);
}

void TavoroMuseum::onEnable() {
    TavoroGame* game = TavoroGame::instance;
    // Leaving this early also keeps today's date unstored, so an activation during the game's
    // start-up does not use up the day's dialog.
    if (!game || game->initializing) return;
    Setup();
    auto& data = TavoroSaveManager::SaveData();
    const std::string today = world().localNow().format("yyyy/MM/dd");
    world().log().info(data.past_daily_rewarded_day + " vs " + today);
    if (data.past_daily_rewarded_day != today) {
        // Stored before the dialog is answered: it opens at most once a local day.
        data.past_daily_rewarded_day = today;
        TavoroSaveManager::Save();
        invoke(&TavoroMuseum::showDailyDialog, kDailyDialogDelay);
    }
}

void TavoroMuseum::Setup() {
    const auto* levels = catalogue();
    if (!levels) return;
    TavoroGame::SetScreenName("Museum");
    const auto& put = TavoroSaveManager::SaveData().museum_put;
    // The search runs over the catalogue, so a saved name that matches no level leaves its wall
    // picture as it was.
    for (const auto& level : *levels)
        for (size_t k = 0; k < 3; ++k)
            if (put[k] == level.imageName && k < wallImages.size() && wallImages[k])
                wallImages[k]->SetSprite(level.spriteBG, false);
    if (coinSystem) coinSystem->Init();
    stopRoutine(setupRoutine);
    // A routine stopped midway leaves this flag on, and the new one would then quit at its first
    // test.
    initializing = false;
    setupRoutine = startRoutine(SetupMuseum());
}

platform::Routine TavoroMuseum::SetupMuseum() {
    if (initializing) co_return;
    museumItemDatas.clear();
    const auto* levels = catalogue();
    if (!levels) co_return;
    initializing = true;
    bool badgeAllowed = isAbleToShowBadge();
    if (badge) badge->setActive(false);
    // Read once, so every offer in this pass is judged against the same balance.
    const int balance = TavoroSaveManager::SaveData().coin;
    for (size_t j = 0; j < levels->size(); ++j) {
        const TavoroLevel& level = (*levels)[j];
        MuseumItemData d;
        d.level = level;
        d.solved = TavoroSaveManager::GetLevelStatus(level.stageNo) == Tavoro::LevelStatus::Solved;
        const auto offer = ArtworkOfferRules::artworkOffer(j);
        d.isMovie = offer.isMovie;
        d.price = offer.price;
        // One qualifying artwork is enough: clearing badgeAllowed skips the test for the rest of
        // the catalogue.
        if (badgeAllowed &&
            ArtworkOfferRules::raisesBuyBadge(j, d, TavoroSaveManager::GetPurchaseStatus(level.imageName), balance)) {
            if (badge) badge->setActive(true);
            badgeAllowed = false;
        }
        museumItemDatas.push_back(std::move(d));
    }
    const BonusData bonus = DailyReword::CalcBonus();
    world().log().info("score=" + std::to_string(bonus.sumScore));
    const int count = VisitorRules::visitorCount(bonus);
    world().log().info("visitor=" + std::to_string(count));

    // A repeated set-up replaces the visitors; without this the old ones would walk on among the
    // new.
    for (Visiter* v : visiters)
        if (v) world().destroy(v->gameObject());
    visiters.clear();
    if (visiterTemplate)
        for (int i = 0; i < count; ++i) {
            auto& o = world().instantiate(*visiterTemplate, visiterRoot ? visiterRoot : &gameObject());
            if (auto* v = o.getComponent<Visiter>()) visiters.push_back(v);
        }
    for (MuseumItem* item : items)
        if (item) world().destroy(item->gameObject());
    items.clear();

    // Offers and visitors are complete before this wait, entries only after it, so other methods
    // may meet a full museumItemDatas with an empty or partly filled items list.
    co_await platform::WaitSeconds{0.01};

    const size_t n = museumItemDatas.size();
    for (size_t i = 0; i < n && itemTemplate; ++i) {
        auto& o = world().instantiate(*itemTemplate, content ? content : &gameObject());
        o.rect().scale = {1, 1, 1};
        if (auto* item = o.getComponent<MuseumItem>()) {
            item->Setup(museumItemDatas[i]);
            if (auto* b = o.getComponent<platform::Button>()) {
                b->onClick().removeAllListeners();
                // The listener keeps its own copy of the offer, because the next set-up clears
                // museumItemDatas and a reference into it would dangle.
                const MuseumItemData data = museumItemDatas[i];
                b->onClick().addListener([this, data] { SelectImage(data); });
            }
            item->SetWaku();
            items.push_back(item);
        }
        // Pauses after entries 0, 2, 4 and so on, which spreads the building over frames: five
        // entries are built as one, two and two.
        if (i % 2 == 0) co_await platform::EndOfFrame{};
    }
    initializing = false;
}

void TavoroMuseum::showDailyDialog() {
    if (coinSystem) coinSystem->showDailyDialog();
}

// The time tested is the one showPanel stores when opening the picker clears the badge, kept in
// UTC unlike the local day of the daily dialog.
bool TavoroMuseum::isAbleToShowBadge() const {
    return ArtworkOfferRules::buyBadgeAllowed(TavoroSaveManager::SaveData().shown_buyable_badge_time,
                                              world().utcNow());
}

// --- Picker ---

void TavoroMuseum::ClickButton() {
    Tavoro::DoFeelVibration();
    if (panelShowing)
        hidePanel();
    else
        showPanel();
}

bool TavoroMuseum::onBack() {
    if (!panelShowing) return false; // the screen itself answers
    ClickButton();
    return true;
}

void TavoroMuseum::OpenPanel() {
    if (!panelShowing) ClickButton();
}

void TavoroMuseum::showPanel() {
    AnalyticsManager::SendLog("museum_custom_tapped");
    panelShowing = true;
    // The balance may have changed since the last opening, so each entry is set up again to bring
    // its affordability mark up to date.
    for (MuseumItem* item : items)
        if (item) item->refresh();
    // hidePanel turned the wall frames off; selecting the kept slot again passes through SetSelect
    // and scrolls to the artwork hung there.
    SelectIndex(selectingIndex);
    if (panel) platform::Tweens::anchorPosYTo(*panel, kPanelOpenY, 0.5);
    if (panelButtonHome && panelButtonClose) {
        platform::Tweens::scaleXTo(*panelButtonHome, 0, 0.2);
        // The delay equals the length of the first tween, so the home button is gone before the
        // close button grows.
        platform::Tweens::scaleXTo(*panelButtonClose, 1, 0.2).setDelay(0.2);
    }
    if (panelButtonCloseBG) panelButtonCloseBG->setActive(true);
    // The time is stored only when a badge was really up; opening the picker without one leaves
    // the earlier time in force.
    if (badge && badge->activeSelf()) {
        badge->setActive(false);
        TavoroSaveManager::SaveData().shown_buyable_badge_time = world().utcNow().format(kUtcPattern);
        TavoroSaveManager::Save();
    }
    for (Visiter* v : visiters)
        if (v) v->Hide();
}

void TavoroMuseum::hidePanel() {
    panelShowing = false;
    for (auto* w : wallImages)
        if (w && w->waku) w->waku->setActive(false);
    if (panel) platform::Tweens::anchorPosYTo(*panel, 0, 0.5);
    if (panelButtonHome && panelButtonClose) {
        platform::Tweens::scaleXTo(*panelButtonClose, 0, 0.2);
        platform::Tweens::scaleXTo(*panelButtonHome, 1, 0.2).setDelay(0.2);
    }
    if (panelButtonCloseBG) panelButtonCloseBG->setActive(false);
    for (Visiter* v : visiters)
        if (v) v->Show();
}

void TavoroMuseum::setEvent(platform::Button& button, int index) {
    // Clearing first keeps a single listener on the button however often it is wired, so one click
    // selects once.
    button.onClick().removeAllListeners();
    button.onClick().addListener([this, index] { SelectIndex(index); });
}

void TavoroMuseum::SelectIndex(int index) {
    // The save holds three wall slots, and the index is used on museum_put below without another
    // test.
    if (index < 0 || index > 2) return;
    selectingIndex = index;
    // Goes through all the walls, not just the chosen one, so that the previous selection is
    // released too.
    for (size_t i = 0; i < wallImages.size(); ++i) {
        const bool selected = int(i) == index;
        if (wallImages[i]) wallImages[i]->SetSelect(selected);
        if (i < numbers.size() && numbers[i]) {
            numbers[i]->setAlpha(selected ? 1.f : 0.7f);
            if (selected) {
                // The chosen number jumps to 1.1 and bounces back to 1 over 0.8 seconds.
                numbers[i]->gameObject().rect().scale = {1.1f, 1.1f, 1.1f};
                platform::Tweens::scaleTo(numbers[i]->gameObject(), 1.f, 0.8).setEase(platform::Ease::OutBounce);
            }
        }
    }
    Tavoro::DoFeelVibration();
    if (!initializing)
        for (MuseumItem* item : items)
            if (item) item->SetWaku();
    const std::string& hung = TavoroSaveManager::SaveData().museum_put[size_t(index)];
    for (MuseumItem* item : items) {
        // Entries without an offer are passed over. If no entry matches the hung name, the picker
        // does not scroll.
        if (!item || !item->item || item->item->level.imageName != hung) continue;
        if (scrollRect && content) {
            // The entry's centre from the content's left edge (the grid places entries so).
            const platform::GameObject& e = item->gameObject();
            // The pivot term moves from the entry's anchor point to its middle: at x 300, width
            // 200 and pivot 0 the centre is 400, while a pivot of 0.5 adds nothing.
            const float x = e.rect().anchoredPosition.x + (0.5f - e.rect().pivot.x) * e.size().x;
            const platform::GameObject* view = scrollRect->viewport();
            const float pos =
                WallRules::pickerScrollPosition(x, content->size().x, view ? view->size().x : 0.f);
            platform::Tweens::scrollHorizontalTo(*scrollRect, pos, 0.3);
        }
        break;
    }
}

void TavoroMuseum::SelectImage(const MuseumItemData& data) {
    // A locked artwork can be neither hung nor bought, so its tap ends here.
    if (!data.solved) return;
    auto& save = TavoroSaveManager::SaveData();
    const std::string& name = data.level.imageName;
    if (TavoroSaveManager::GetPurchaseStatus(name)) {
        Tavoro::DoFeelVibration();
        // The change is worked out on a copy; when hangOnWall reports None, the return below
        // leaves the save untouched and stores nothing.
        WallRules::Walls walls = save.museum_put;
        const auto result = WallRules::hangOnWall(walls, selectingIndex, name);
        if (result.change == WallRules::HangChange::None) return;
        auto wall = [this](int k) -> WallImage* {
            return size_t(k) < wallImages.size() ? wallImages[size_t(k)] : nullptr;
        };
        // The other wall must take the selected wall's picture before that one is overwritten.
        // With A on wall 0 and B on wall 2, choosing B for wall 0 first gives A to wall 2, then B
        // to wall 0.
        if (result.change == WallRules::HangChange::Swapped) {
            if (WallImage* from = wall(result.from))
                from->SetSprite(wall(selectingIndex) ? wall(selectingIndex)->GetSprite() : nullptr, true);
        }
        if (WallImage* to = wall(selectingIndex)) to->SetSprite(data.level.spriteBG, true);
        save.museum_put = walls;
        TavoroSaveManager::Save();
        for (MuseumItem* item : items)
            if (item) item->SetWaku();
        // Asked after the new walls are in the save, so the answer is about the arrangement just
        // made.
        if (!DailyReword::CheckBonus().empty())
            for (WallImage* w : wallImages)
                if (w) w->Flush(0.1);
        AnalyticsManager::SendLogText("museum_image_changed", "name", name);
    } else if (data.isMovie) {
        AnalyticsManager::SendLog("museum_free_get_tapped");
        AdManager* ads = AdManager::instance;
        if (!ads) {
            world().log().warning("Museum: no ad manager for the video offer");
            return;
        }
        // The routine belongs to the ad manager and can outlast this museum, so the reward
        // callback tests the token before it touches any member.
        platform::LifeToken& life = lifeToken();
        auto alive = life.watch();
        ads->startRoutine(ads->DelayedCall(
            nullptr,
            [this, data, alive] {
                if (alive.expired()) return;
                AnalyticsManager::SendLogText("museum_free_get_rewarded", "name", data.level.imageName);
                getNewArtwork(data);
                TavoroGame::SetScreenName("Museum");
            },
            [] {}));
    } else {
        // A price equal to the balance passes and leaves zero coins. A negative price is refused
        // because subtracting it would add coins.
        if (data.price < 0 || save.coin < data.price) return;
        save.coin -= data.price;
        TavoroSaveManager::Save();
        platform::Audio::play(world(), platform::SoundEffect::Purchase);
        if (coinCounter) coinCounter->setCoin(save.coin);
        AnalyticsManager::SendLogText("museum_coin_get_image", "name", name);
        getNewArtwork(data);
    }
}

void TavoroMuseum::getNewArtwork(const MuseumItemData& data) {
    // Must come before the entries redraw and before the closing SelectImage call, as both branch
    // on ownership. The index operator also creates the key for an artwork not yet in the map.
    TavoroSaveManager::SaveData().purchased_level[data.level.imageName] = true;
    TavoroSaveManager::Save();
    Tavoro::DoSuccessVibration();
    for (MuseumItem* item : items) {
        if (!item) continue;
        // Matched by name, since the offer passed in is a copy. The other entries are refreshed as
        // well, because a purchase has lowered the balance they are compared with.
        if (item->item && item->item->level.imageName == data.level.imageName)
            item->Setup(data);
        else
            item->refresh();
    }
    // Now owned, the artwork takes the hanging branch and goes to the slot selected at this
    // moment, which may have changed while a video played.
    SelectImage(data);
}

void TavoroMuseum::GetCoin(int count, bool withParticle) {
    if (!coinSystem) return;
    if (withParticle)
        coinSystem->emitCoinSimple(count);
    else
        coinSystem->addCoinSimple(count);
}
