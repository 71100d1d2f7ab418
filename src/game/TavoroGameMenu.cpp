// The controller's level side: the level menu, opening a level, recording a solve,
// random mode, the next level, how-to-play and the reset and developer clears.
#include "board/Tavoro.h"
#include "board/TavoroField.h"
#include "game/LevelOrderRules.h"
#include "game/MenuRules.h"
#include "game/SolveRules.h"
#include "game/TavoroGame.h"
#include "platform/resources/Resources.h"
#include "game/TavoroMenuItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/views/Graph.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "ui/BoinBoin.h"
#include "ui/LanguageDictionary.h"

#include <algorithm>

using LS = Tavoro::LevelStatus;

// --- Menu ---

void TavoroGame::loadMenu() {
    // The request is taken and cleared before the build, so one reload causes one full visit and
    // later refreshes go back to the short range.
    const bool everything = refreshWholeMenu_;
    refreshWholeMenu_ = false;
    loadMenuRange(everything);
}

void TavoroGame::loadMenuRange(bool everything) {
    // Pictures of boards and screens left behind go before the entries load theirs.
    const size_t released = world().resources().releaseUnused();
    if (released) world().log().info("loadMenu: released " + std::to_string(released) + " unused pictures");
    auto& data = TavoroSaveManager::SaveData();
    const int n = int(levels.size());
    if (n > 0) {
        // Completion is judged by the last catalogue level alone. The rule returns a value only
        // when the stored time has to change, so an ordinary refresh does not write the save.
        const bool lastSolved = TavoroSaveManager::GetLevelStatus(levels.back().stageNo) == LS::Solved;
        if (auto change =
                MenuRules::completionTimeChange(lastSolved, data.solved_all_time_utc, world().utcNow())) {
            data.solved_all_time_utc = *change;
            TavoroSaveManager::Save();
        }
    }
    if (heartKaihuku) heartKaihuku->setActive(false);
    if (n == 0) {
        world().log().warning("loadMenu: the catalogue is empty");
        return;
    }

    // A catalogue of another size (a reload) gets new entries.
    if (!isFirstMenuLoad && menuItems.size() != size_t(n) + 1) {
        for (auto* o : menuItemObjects)
            if (o) world().destroy(*o);
        // From here the rebuild counts as a first build. For example, going from 50 to 60 levels
        // needs 61 entries instead of 51, so the old objects are destroyed and new ones made for
        // the full range.
        isFirstMenuLoad = true;
    }
    const bool first = isFirstMenuLoad;
    TavoroLevel::PicturePtr fallback;
    // The four lists share one index and must be emptied together; after a change of size they
    // also still hold pointers to destroyed objects.
    if (first) {
        menuItemObjects.clear();
        menuItems.clear();
        menuItemBoins.clear();
        menuItemObjectsRt.clear();
    }
    fallback = loadLevelPicture("default");

    // Must read openingPos before the next line resets it. A first build needs the full range
    // because entries are appended: entry i lands at index i only if the loop starts at 0 and
    // leaves no gap.
    MenuRules::MenuRange range = MenuRules::visitRange(first || everything, openingPos, n);
    openingPos = 0;
    // One slot per level plus one for the random entry. Slots outside the visited range stay
    // nullptr, which the status lookup below reads as NotOpen.
    std::vector<TavoroLevel*> shown(size_t(n) + 1, nullptr);
    for (int i = range.first; i <= range.last; ++i) {
        // With 50 levels, i from 0 to 49 takes the catalogue levels and i = 50 the random one.
        // That last pointer also leads into `levels`, so the random entry shares its level object
        // with an ordinary entry.
        TavoroLevel* level = i == n ? getCurrentRandomLevel() : &levels[size_t(i)];
        if (!level) continue;
        // Runs again on each visit, and twice in one pass for the level the random entry shares,
        // so this relies on reverseY leaving an already flipped level as it is.
        level->reverseY();
        // Pictures are loaded once per catalogue read (a reload brings levels without them).
        if (!level->sprite) {
            level->sprite = loadLevelPicture(level->name);
            if (!level->sprite) level->sprite = fallback;
            level->spriteBG = level->sprite;
        }
        shown[size_t(i)] = level;
        if (first) {
            platform::GameObject& obj = menuItemTemplate
                                            ? world().instantiate(*menuItemTemplate, menuItemPool)
                                            : world().createObject("MenuItem", menuItemPool);
            obj.rect().scale = {1, 1, 1};
            TavoroMenuItem* item = obj.getComponent<TavoroMenuItem>();
            // Covers both a template without the component and the bare object made when there is
            // no template.
            if (!item) item = &obj.addComponent<TavoroMenuItem>();
            // Can still be null after the search. The null is stored all the same to keep the
            // lists aligned, which is why later uses test it.
            BoinBoin* bb = item->bb ? item->bb : obj.getComponentInChildren<BoinBoin>(true);
            menuItemObjects.push_back(&obj);
            menuItems.push_back(item);
            menuItemBoins.push_back(bb);
            menuItemObjectsRt.push_back(&obj);
        }
        TavoroMenuItem* item = menuItems[size_t(i)];
        item->isRandom = i == n;
        // Bouncing is switched off for each visited entry first; the second pass turns it on again
        // just where the refreshed state asks for it, so an entry that was bouncing before does
        // not keep on.
        if (BoinBoin* bb = menuItemBoins[size_t(i)]) bb->setEnabled(false);
        menuItemObjectsRt[size_t(i)]->rect().scale = {1, 1, 1};
    }

    // Statuses are worked out only after the first loop, because the lookup needs `shown` filled
    // for the whole range.
    const MenuRules::MenuRefresh refresh = MenuRules::refreshMenu(range, n, [&](int i) {
        const TavoroLevel* level = shown[size_t(i)];
        return level ? TavoroSaveManager::GetLevelStatus(level->stageNo) : LS::NotOpen;
    });
    for (const MenuRules::EntryState& e : refresh.entries) {
        if (!shown[size_t(e.index)]) continue;
        TavoroMenuItem* item = menuItems[size_t(e.index)];
        item->SetStatus(e.status);
        item->SetLevel(*shown[size_t(e.index)]);
        if (BoinBoin* bb = menuItemBoins[size_t(e.index)]) bb->setEnabled(e.bounce);
    }
    // Serves twice: the scroll position below uses it now, and the next refresh visits the entries
    // around it.
    openingPos = refresh.openingPos;

    invoke(&TavoroGame::setScrollPos, 0.5);
    isFirstMenuLoad = false;
    if (scrollRect) scrollRect->setVerticalNormalizedPosition(MenuRules::scrollPosition(openingPos, n));
}

// --- Opening a level ---

void TavoroGame::LoadLevel(const TavoroLevel& levelIn, bool fromTitle, bool resetProgress) {
    TavoroLevel level = levelIn; // the caller's may be the one this replaces
    auto& log = world().log();
    AnalyticsManager::UpdateRemoteConfig();
    log.info("load level:" + std::to_string(level.stageNo));
    // The three values read here only go to the log; nothing further down in this function depends
    // on them.
    const double interval = AnalyticsManager::GetRemoteValue("interstitial_interval").doubleValue();
    const std::int64_t autoX = AnalyticsManager::GetRemoteValue("auto_x").longValue();
    const std::string abName = AnalyticsManager::GetRemoteValue("ab_name").stringValue();
    log.info(std::to_string(interval));
    log.info(abName);
    log.info("auto_x=" + std::to_string(autoX));

    // The level opens whatever happens here. When no interstitial is ready, one is requested for a
    // later opening and this one goes on without it.
    if (LevelOrderRules::interstitialBeforeLevel(fromTitle, level.stageNo)) {
        if (AdManager* ads = AdManager::instance) {
            if (ads->IsInterstitialReady()) {
                ads->ShowIntervalInterstitial();
            } else {
                ads->LoadInterstitial();
                log.info("interstitial is not ready");
            }
        }
    }

    // A level handed in straight from a catalogue read is flipped and given its picture here.
    level.reverseY();
    if (!level.sprite) {
        level.sprite = loadLevelPicture(level.name);
        level.spriteBG = level.sprite;
    }
    // setHeart adds to the count, so the old level's lives must go first. With 2 left over, a
    // setHeart(1) for the new level would give 3 instead of 1.
    heartCount = 0;
    // Set before the board loads, so the board is handed the controller's lasting copy and not the
    // local `level`, which ends with this call.
    setCurrentLevel(level);
    if (field) field->LoadLevel(*currentLevel, false, resetProgress);
    if (clearTitle) clearTitle->setText(LanguageDictionary::IsJapanese() ? level.name_jp : level.name_en);
}

// --- A solve ---

void TavoroGame::solved(const TavoroLevel& level) {
    auto& data = TavoroSaveManager::SaveData();
    // Comes first because the rest builds on it: the random draw reads the solved log, the
    // milestone reads solved_count, and the menu reads the new statuses.
    SolveRules::recordSolve(data, level.stageNo, level.imageName);
    SetNewRandomLevel();
    TavoroSaveManager::Save();

    // Taken from the level on the board, not from the argument. On stage 1 only the how-to-play
    // event goes out; stage 120 outside random mode sends no achieved event, just "level_end" with
    // "0120".
    const bool tutorial = field && field->level.stageNo == 1;
    const SolveRules::SolveEvents events = SolveRules::solveEvents(level.stageNo, tutorial, isRandomMode);
    if (events.achieved) AnalyticsManager::SendLog(*events.achieved);
    if (events.levelEnd) AnalyticsManager::SendLogText("level_end", "level", events.levelParam);
    AttributionManager::SendSolvedMilestone(data.solved_count, level.stageNo);
    // Last, so the refreshed menu shows both the solved level and the newly drawn random one.
    loadMenu();
}

// --- Random mode ---

TavoroLevel* TavoroGame::getRandomLevel() {
    const auto& log = TavoroSaveManager::SaveData().solved_log;
    const auto index = LevelOrderRules::randomLevelIndex(levels, log, world().random());
    // The pointer leads into `levels` and is good only until Init replaces that list; callers use
    // it at once or copy the level.
    return index ? &levels[*index] : nullptr;
}

TavoroLevel* TavoroGame::getCurrentRandomLevel() {
    // 0 stands for no stored draw. With an empty catalogue the draw stores nothing, the lookup
    // below fails and the result is nullptr.
    if (TavoroSaveManager::SaveData().current_random_level == 0) SetNewRandomLevel();
    const int stage = TavoroSaveManager::SaveData().current_random_level;
    if (const auto index = LevelOrderRules::levelIndexByStage(levels, stage)) return &levels[*index];
    // A stored level the catalogue no longer has: a fresh draw, not stored.
    return getRandomLevel();
}

void TavoroGame::SetNewRandomLevel() {
    // When there is nothing to draw, the stage stored before is kept.
    if (TavoroLevel* level = getRandomLevel())
        TavoroSaveManager::SaveData().current_random_level = level->stageNo;
    TavoroSaveManager::Save();
}

void TavoroGame::LoadRandomLevel(bool fromTitle) {
    // Set before loading and read later by solved, which then reports the random event instead of
    // the stage's own.
    isRandomMode = true;
    if (TavoroLevel* level = getCurrentRandomLevel()) LoadLevel(*level, fromTitle, false);
}

// --- The next level ---

void TavoroGame::StartNextGame(bool fromTitle, bool remainStage) {
    auto& data = TavoroSaveManager::SaveData();
    // Only the lesson's own next button leads back to the settings; a play button pressed
    // after leaving how-to-play half done opens a level as usual.
    const bool fromLesson = remainStage && field && field->level.stageNo == 1;
    // The lesson's return is settled before a next level is looked for. Setting1 and Setting2 end
    // the call; None goes on below.
    switch (LevelOrderRules::tutorialReturn(data.solved_count, fromLesson, tutorialFromClear,
                                            tutorialFromLevel.has_value())) {
    case LevelOrderRules::TutorialReturn::Setting1:
        showScreen(gameView, false, true);
        showScreen(settingView, true, true);
        activateNode("Setting1", true);
        return;
    case LevelOrderRules::TutorialReturn::Setting2: {
        showScreen(gameView, false, true);
        showScreen(settingView, true, true);
        activateNode("Setting2", true);
        // Setting2 also puts the level the player came from back on the board behind the settings,
        // with resetProgress false so that its saved progress is kept.
        const TavoroLevel back = *tutorialFromLevel;
        LoadLevel(back, true, false);
        return;
    }
    case LevelOrderRules::TutorialReturn::None:
        break;
    }

    if (remainStage) {
        const auto index = LevelOrderRules::nextLevelMenuIndex(data.solved_log, GetLevelCount());
        // The bound check covers a menu that has not been built. A negative index would become a
        // huge size_t and fail it too, falling through to the newest level.
        if (index && size_t(*index) < menuItems.size()) {
            const TavoroLevel next = menuItems[size_t(*index)]->Level();
            LoadLevel(next, fromTitle, false);
            return;
        }
        // No level after the last solve to offer: the newest level instead of a dead button.
        world().log().warning("StartNextGame: no next level in the solved log; opening the newest");
    }

    std::vector<LS> statuses;
    // A null entry still adds a status, so positions in `statuses` match those in menuItems and
    // newest.index can be used on it directly. The random entry is included as the last one.
    for (const TavoroMenuItem* item : menuItems)
        statuses.push_back(item ? item->status : LS::NotOpen);
    const LevelOrderRules::NewestGame newest = LevelOrderRules::newestGame(statuses, isRandomMode);
    if (newest.kind == LevelOrderRules::NewestGame::Kind::Random) {
        isRandomMode = true;
        if (TavoroLevel* level = getCurrentRandomLevel()) LoadLevel(*level, fromTitle, false);
    } else if (newest.kind == LevelOrderRules::NewestGame::Kind::Level) {
        // Leaving random mode here makes the coming solve report its stage number again. If the
        // result is neither kind, no level is opened.
        isRandomMode = false;
        const TavoroLevel next = menuItems[size_t(newest.index)]->Level();
        LoadLevel(next, fromTitle, false);
    }
}

void TavoroGame::StartNextGameFromGame() {
    // Passing false for fromTitle allows an interstitial before the level, and true for
    // remainStage allows the lesson's return to the settings.
    StartNextGame(false, true);
}

void TavoroGame::StartNextGameFromMuseum() {
    StarNewestGame(true);
}

void TavoroGame::StarNewestGame(bool fromTitle) {
    showScreen(topView, false, true);
    showScreen(museumView, false, true);
    showScreen(gameView, true, true);
    activateNode("Game", true);
    // With remainStage false, the call skips the search after the last solve and picks from the
    // menu's statuses.
    StartNextGame(fromTitle, false);
}

// --- How-to-play ---

void TavoroGame::LoadTutorial(bool fromFirstOpen) {
    if (fromFirstOpen) {
        tutorialFromLevel.reset();
        tutorialFromClear = false;
    } else {
        AnalyticsManager::SendLog("settings_howtoplay_tapped");
        // The place to return to must be recorded before LoadLevel below replaces the current
        // level and the board's solved state. From "Setting1", or with no level open, there is
        // none to go back to; otherwise a copy of the level is kept.
        platform::Graph* graph = platform::Graph::find(world());
        if ((graph && graph->activeNode() == "Setting1") || !currentLevel)
            tutorialFromLevel.reset();
        else
            tutorialFromLevel = *currentLevel;
        tutorialFromClear = field && field->isSolved;
    }
    if (levels.empty()) return;
    const TavoroLevel first = levels.front();
    // fromTitle keeps an interstitial from preceding the lesson, and resetProgress discards
    // earlier progress on the first level.
    LoadLevel(first, true, true);
}

// --- Reset and developer clears ---

void TavoroGame::resetSaveData() {
    TavoroSaveManager::ResetAll();
    // The full reload makes each menu entry take its status from the emptied record.
    Init();
}

void TavoroGame::clearAllStage() {
    // Passing the level count as the limit covers the whole catalogue.
    SolveRules::clearToTheStage(TavoroSaveManager::SaveData(), levels, GetLevelCount());
    TavoroSaveManager::Save();
    Init();
}

void TavoroGame::clearToTheStage(int n) {
    SolveRules::clearToTheStage(TavoroSaveManager::SaveData(), levels, n);
    TavoroSaveManager::Save();
    // Init forces a visit to every entry; a plain loadMenu could leave newly cleared levels
    // outside the refreshed range with their old status.
    Init();
}
