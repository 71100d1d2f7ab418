// The soak: a bot plays levels through the whole built game (scene::buildGame on the
// headless world, with the catalogue and pictures the build ships) on a fixed seed.
// It taps and drags at random with either tool, makes wrong marks on purpose, asks
// for hints, takes videos (and now and then finds none to be had), restarts, goes to
// the level select and back, and visits the museum, where it taps visitors and buys,
// unlocks and hangs artworks. After every step it checks what must always hold:
//   - the balance is never negative, and it is the start balance plus everything paid
//     (each clear's reward by the coin rule, the x4 extras, visitors' coins and videos)
//     minus everything spent (hints, artworks); only while a clear's credit is on its
//     way to the balance is the sum not yet due;
//   - lives stay within 0 to 3, and a wrong mark costs exactly one;
//   - no cell shows a mark the answer contradicts (a wrong mark is corrected at once),
//     and the progress kept for the level is the board's marks;
//   - the save file reloads equal to the record in memory;
//   - once the screens have settled only the active screen shows, a pop-up shows only
//     while it is open, the board shows the clear screen's pieces only once solved and
//     its own tools only before, and no visitor shows behind the open picker.
// The number of levels is a setting: TAVORO_SOAK_LEVELS (CI runs the default, a
// longer soak runs by hand: TAVORO_SOAK_LEVELS=300 build/tests_soak), and
// TAVORO_SOAK_SEED picks another fixed game.
#include "flow/FlowFixture.h"
#include "museum/CoinRules.h"
#include "museum/MuseumItem.h"
#include "museum/TavoroMuseum.h"
#include "museum/Visiter.h"
#include "museum/VisitorRules.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"
#include "platform/views/Popup.h"
#include "save/SaveJsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDefaultLevels = 25;
constexpr std::uint64_t kDefaultSeed = 20261225;
// The seed's player has solved this many levels, so most of the menu is open and the
// levels after it are solved for the first time (artwork offers, the last level).
constexpr int kSeededSolved = 100;

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    if (const char* v = std::getenv(name)) {
        char* end = nullptr;
        const unsigned long long n = std::strtoull(v, &end, 10);
        if (end != v && n > 0) return n;
    }
    return fallback;
}

class Soak : public flowtest::FlowFixture {
  protected:
    // The recording services of the flow tests, but the game's own catalogue and
    // pictures from the build's assets instead of the flow tests' small catalogue.
    void SetUp() override {
        services.install(h, {.messaging = true});
        analytics = services.analytics;
        attribution = services.attribution;
        messaging = services.messaging;
        network = services.network;
    }

    platform::Random rng{fromEnvironment("TAVORO_SOAK_SEED", kDefaultSeed)};
    int steps = 0;
    std::string where; // the last action, for the failure messages
    struct {
        int levels = 0, taps = 0, drags = 0, wrongMarks = 0, toolSwitches = 0, hints = 0, videos = 0,
            videosMissing = 0, restarts = 0, menuTrips = 0, museumVisits = 0, visitorTaps = 0, artworks = 0,
            dailyBonuses = 0, gameOvers = 0, screenChecks = 0;
    } did;

    int balance() const { return TavoroSaveManager::SaveData().coin; }
    int pick(int n) { return rng.range(0, n); }

    // --- The ledger: what was paid and spent, each counted from what the player did ---
    struct {
        long long start = 0, paid = 0, spent = 0;
        long long expected() const { return start + paid - spent; }
    } ledger;
    struct Seen {
        int hints = 0, visitorCoins = 0, visitorVideos = 0, offers = 0, dailyDeclined = 0, dailyVideos = 0;
    } seen;
    bool wasSolved = false;   // the board was solved at the last check
    bool creditDue = false;   // a clear's credit is on its way to the balance
    int lastReward = 0;       // the reward of the last clear (the x4 extra is three times it)
    void account() {
        const int hints = count("game_hint_coin"), coins = count("visiter_coin_tapped"),
                  videos = count("visiter_movie_rewarded"), offers = count("coin_4x_rewarded"),
                  declined = count("daily_loseit_tapped"), dailyVideos = count("daily_get_rewarded");
        ledger.spent += (long long)(hints - seen.hints) * CoinRules::kHintPrice;
        ledger.paid += (long long)(coins - seen.visitorCoins) * VisitorRules::kCoinBubbleCoins;
        ledger.paid += (long long)(videos - seen.visitorVideos) * VisitorRules::kVideoCoins;
        ledger.paid += (long long)(offers - seen.offers) * CoinRules::offerExtra(lastReward);
        // The daily bonus: declined, it pays today's bonus; for a video, twice that.
        const long long bonus = g.museum.museum->dailyRewardCoin;
        ledger.paid += (declined - seen.dailyDeclined) * bonus + (dailyVideos - seen.dailyVideos) * 2 * bonus;
        seen = {hints, coins, videos, offers, declined, dailyVideos};
        // A clear pays its filled cells by the coin rule, once per solve.
        if (field->isSolved && !wasSolved && stage() != 1) {
            int filled = 0;
            for (int r = 0; r < field->answer.Height(); ++r)
                for (int c = 0; c < field->answer.Width(); ++c) filled += field->answer.isFilled(r, c);
            lastReward = CoinRules::levelReward(filled, &field->answer);
            ledger.paid += lastReward;
            creditDue = true;
        }
        wasSolved = field->isSolved;
    }

    // --- The invariants, after every step ---
    void check() {
        ++steps;
        SCOPED_TRACE("step " + std::to_string(steps) + ", after " + where);
        account();
        ASSERT_GE(balance(), 0);
        if (!creditDue) {
            ASSERT_EQ(balance(), ledger.expected()) << "coins came or went unaccounted; the last actions:" << recent();
        }
        ASSERT_GE(game->getHeartCount(), 0);
        ASSERT_LE(game->getHeartCount(), 3);
        checkBoard();
        // The file on disk is the record in memory.
        auto json = nlohmann::ordered_json::parse(savedFile(), nullptr, false);
        ASSERT_FALSE(json.is_discarded());
        SaveJsonReader reader;
        TavoroSaveData reloaded;
        fromJson(json, reloaded, reader);
        ASSERT_TRUE(reader.ok() && reader.repairs().empty()) << reader.error();
        TavoroSaveData now = TavoroSaveManager::SaveData();
        ASSERT_TRUE(reloaded == now) << "the save file differs from the record";
        if (settled()) checkScreens();
    }
    // A wrong mark is corrected on the spot, so every mark agrees with the answer; the
    // progress kept for an open level is what the board shows.
    void checkBoard() {
        if (!field->hasLevel() || stage() == 1) return;
        for (int r = 0; r < field->cells.rows(); ++r)
            for (int c = 0; c < field->cells.cols(); ++c) {
                const flowtest::CS shown = field->cells(r, c)->state();
                ASSERT_TRUE(shown == flowtest::CS::None || shown == field->getCorrectCell(c, r))
                    << "cell (" << r << "," << c << ") of level " << stage() << " shows " << int(shown)
                    << " against the answer" << recent();
            }
        if (node() == "Game" && !field->isSolved) {
            const TavoroProgressData* kept = stored(stage());
            ASSERT_NE(kept, nullptr) << "level " << stage() << " is open but has no progress kept";
            ASSERT_TRUE(kept->field == field->marks()) << "the kept progress of level " << stage()
                                                       << " is not the board's marks" << recent();
            ASSERT_EQ(kept->n_heart, game->getHeartCount());
        }
    }
    bool settled() const {
        for (const platform::View* v : {g.gameView, g.menu.view, g.museum.view, g.settings.view})
            if (v->isAnimating()) return false;
        return true;
    }
    // Only the active screen shows, a pop-up only while open, and within a screen only
    // what it shows in its present state.
    void checkScreens() {
        SCOPED_TRACE("step " + std::to_string(steps) + ", after " + where);
        ++did.screenChecks;
        const std::pair<const char*, platform::View*> screens[] = {
            {"Game", g.gameView}, {"LevelSelect", g.menu.view}, {"Museum", g.museum.view}, {"Setting", g.settings.view}};
        for (const auto& [name, view] : screens) {
            const bool active = node().rfind(name, 0) == 0;
            EXPECT_EQ(view->isVisible(), active) << name << " on node " << node();
            EXPECT_EQ(view->gameObject().activeInHierarchy(), active) << name << " left showing on node " << node();
        }
        // Every pop-up that shows (active, so drawn and hit by taps) is an open one.
        const auto open = popups().open();
        for (platform::Popup* shown : h->root().getComponentsInChildren<platform::Popup>()) {
            const bool isOpen = std::find(open.begin(), open.end(), shown) != open.end();
            EXPECT_TRUE(isOpen) << shown->gameObject().path() << " shows on node " << node() << " but is not open"
                                << recent();
        }
        if (node() == "Game" && stage() != 1 && !creditDue && !field->clearMoving) {
            // Before the solve the board's tools show and the clear screen's pieces do
            // not; after it, the other way round.
            const bool solved = field->isSolved;
            for (platform::GameObject* o : field->showWhenClear)
                EXPECT_EQ(o->activeInHierarchy(), solved) << o->path() << (solved ? " missing" : " left showing")
                                                          << " on level " << stage() << recent();
            for (platform::GameObject* o : field->hideWhenClear)
                EXPECT_EQ(o->activeInHierarchy(), !solved) << o->path() << (solved ? " left showing" : " missing")
                                                           << " on level " << stage() << recent();
            if (!solved) {
                EXPECT_FALSE(field->moreCoinButton->gameObject().activeInHierarchy()) << "the x4 offer on a new board";
                EXPECT_FALSE(g.rewardEffect->activeInHierarchy()) << "the artwork reward on a new board";
            }
        }
        if (node() == "Museum" && g.museum.museum->panelShown()) {
            for (const Visiter* v : g.museum.museum->visiters)
                EXPECT_FALSE(v->button->activeInHierarchy() || v->coin->activeInHierarchy() ||
                             v->cloud->activeInHierarchy())
                    << "a visitor or its bubble shows behind the open picker" << recent();
        }
    }
    std::vector<std::string> history; // the last actions, for a failure's message
    std::string recent() const {
        std::string t;
        for (size_t i = history.size() > 8 ? history.size() - 8 : 0; i < history.size(); ++i) t += "\n  " + history[i];
        return t;
    }
    void act(std::string what) {
        where = std::move(what);
        history.push_back(where + " (balance " + std::to_string(balance()) + ", level " + std::to_string(stage()) +
                          ", node " + node() + (field->isSolved ? ", solved)" : ")"));
        if (history.size() > 64) history.erase(history.begin(), history.begin() + 32);
        handlePopups();
        check();
    }

    // --- The player ---
    // Videos are sometimes not to be had for a while: then the game offers none.
    void maybeChangeVideoSupply() {
        if (pick(4) != 0) return;
        const bool none = pick(3) == 0;
        network->settings().availability = none ? platform::AdAvailability::Never : platform::AdAvailability::Always;
    }
    // Open pop-ups are answered with one of their buttons: out of lives, the restart or
    // the life for a video; a new artwork, the video or no; the daily bonus, the coins
    // or twice them for a video; no video, its close.
    void handlePopups() {
        for (int guard = 0; guard < 5 && !popups().open().empty(); ++guard) {
            platform::Popup* p = popups().open().back();
            const std::string name = p->name();
            if (name == "DailyReward") {
                ++did.dailyBonuses;
                h.run(6.0); // its lines count up before its buttons show
                tapButton(*p->button(size_t(pick(int(p->buttonCount())))));
                h.run(2.5); // the coins fly, then land
            } else if (name == "GameOver") {
                ++did.gameOvers;
                tapPopupButton("GameOver", size_t(pick(2)));
            } else if (p->buttonCount() > 0) {
                tapButton(*p->button(size_t(pick(int(p->buttonCount())))));
            } else {
                popups().hide(*p);
            }
            if (name == "NoVideo") ++did.videosMissing;
            h.run(0.6);
        }
    }
    int videosWatched() const {
        int n = 0;
        for (const char* e : {"coin_4x_rewarded", "game_hint_rewarded", "visiter_movie_rewarded",
                              "museum_free_get_rewarded", "newartwork_get_rewarded", "nolife_restart_rewarded"})
            n += count(e);
        return n;
    }
    platform::GameObject* randomCell() {
        if (!field || field->cells.rows() == 0) return nullptr;
        Cell* c = field->cells(pick(field->cells.rows()), pick(field->cells.cols()));
        return c ? &c->gameObject() : nullptr;
    }
    void tapRandomCell() {
        if (platform::GameObject* cell = randomCell()) {
            input().queuePressOn(*cell);
            h.frame();
            input().queueReleaseOn(*cell);
            h.frame();
            ++did.taps;
        }
        h.run(rng.range(0.05f, 0.7f));
        act("a tap on a cell");
    }
    // A straight drag along part of a row or a column.
    void dragRandomLine() {
        if (!field || field->cells.rows() == 0) return;
        const bool alongRow = pick(2) == 0;
        const int n = alongRow ? field->cells.cols() : field->cells.rows();
        const int line = pick(alongRow ? field->cells.rows() : field->cells.cols());
        const int from = pick(n), to = from + pick(n - from);
        auto at = [&](int k) -> platform::GameObject& { return alongRow ? cellObject(line, k) : cellObject(k, line); };
        input().queuePressOn(at(from));
        h.frame();
        for (int k = from + 1; k <= to; ++k) {
            input().queueMoveOn(at(k));
            h.frame();
        }
        input().queueReleaseOn(at(to));
        h.frame();
        ++did.drags;
        h.run(rng.range(0.05f, 0.7f));
        act(std::string("a drag along ") + (alongRow ? "row " : "column ") + std::to_string(line));
    }
    // A mark the answer contradicts, with the tool the switch shows: it costs one life
    // and the cell is corrected.
    void wrongMark() {
        h.run(0.6); // past the half second a wrong mark blocks painting, a hint's reveals and a line's crosses
        handlePopups();
        std::vector<std::pair<int, int>> wrong;
        for (int r = 0; r < field->cells.rows(); ++r)
            for (int c = 0; c < field->cells.cols(); ++c)
                if (field->cells(r, c)->state() == flowtest::CS::None && field->getCorrectCell(c, r) != field->currentPen)
                    wrong.emplace_back(r, c);
        if (wrong.empty() || field->isSolved) return act("no wrong mark left to make");
        const auto [r, c] = wrong[size_t(pick(int(wrong.size())))];
        const int lives = game->getHeartCount();
        const bool paints = lives > 0 && !field->drawWaiting && popups().open().empty() && node() == "Game";
        tapCell(r, c);
        if (paints) {
            ++did.wrongMarks;
            EXPECT_EQ(game->getHeartCount(), lives - 1) << "a wrong mark on level " << stage() << recent();
            EXPECT_EQ(field->cells(r, c)->state(), field->getCorrectCell(c, r)) << "the wrong mark is not corrected";
        }
        h.run(rng.range(0.05f, 0.7f));
        act("a wrong mark at (" + std::to_string(r) + "," + std::to_string(c) + ")");
    }
    void switchTool() {
        if (field->penClose && field->penClose->gameObject().activeInHierarchy()) {
            platform::Button* b = field->currentPen == flowtest::CS::Yes ? field->penClose->batsuButton
                                                                          : field->penClose->penButton;
            tapButton(*b);
            ++did.toolSwitches;
            h.run(0.2);
        }
        act("the tool switch");
    }
    void askForHint() {
        platform::GameObject* button = h->findDeep("HintButton");
        if (button && button->activeInHierarchy()) {
            tapObject(*button);
            ++did.hints;
            h.run(1.2); // three cells open 0.3 s apart; a video closes at once
            if (network->settings().availability == platform::AdAvailability::Never) h.run(3.0);
        }
        act("a hint");
    }
    void restart() {
        if (g.restartButton && g.restartButton->gameObject().activeInHierarchy()) {
            tapButton(*g.restartButton);
            ++did.restarts;
            h.run(0.8);
        }
        act("the restart button");
    }
    void backToLevel() {
        openFromMenu(level);
        h.run(1.0);
    }
    void menuTrip() {
        tapButton(*g.menuButton);
        h.run(1.0);
        act("a menu trip");
        ++did.menuTrips;
        backToLevel();
        act("a menu trip and back");
    }
    // In the museum: visitors tapped, and the picker opened on a wall to hang, buy or
    // unlock an artwork.
    void museumVisit() {
        // (A game-over pop-up due just after the last life opens over the next screen
        // too; the player answers it on the way.)
        tapButton(*g.menuButton);
        h.run(1.0);
        handlePopups();
        tapObject(g.menu.settingsButton->gameObject());
        h.run(1.0);
        handlePopups();
        const std::string nodeBefore = node();
        auto hit = [&](platform::GameObject& o) {
            platform::GameObject* top = input().raycast(o.canvasCenter()).gameObject();
            return top ? top->path() : std::string("nothing");
        };
        const std::string atSettings = hit(g.menu.settingsButton->gameObject());
        const std::string atMuseum = hit(g.settings.museumButton->gameObject());
        tapObject(g.settings.museumButton->gameObject());
        h.run(1.5);
        act("a museum visit");
        ASSERT_EQ(node(), "Museum") << "before the museum tap: node " << nodeBefore
                                    << ", the settings button's centre hits " << atSettings
                                    << ", the museum button's centre hits " << atMuseum << ", pop-ups "
                                    << popups().open().size() << recent();
        ++did.museumVisits;
        TavoroMuseum& museum = *g.museum.museum;
        for (int a = 1 + pick(6); a > 0 && !HasFatalFailure(); --a) {
            if ((did.visitorTaps == 0 || pick(3) != 0) && !museum.visiters.empty()) {
                Visiter* v = museum.visiters[size_t(pick(int(museum.visiters.size())))];
                input().queueTapOn(v->gameObject());
                h.frame();
                ++did.visitorTaps;
                h.run(rng.range(0.3f, 2.0f));
                act("a tap on a visitor");
            } else {
                useThePicker(museum);
            }
        }
        if (HasFatalFailure()) return;
        tapButton(*g.museum.playButton);
        h.run(1.0);
        if (node() != "LevelSelect") {
            g.graph->activate("LevelSelect", false);
            h.frame();
        }
        backToLevel();
        act("a museum visit and back");
    }
    void useThePicker(TavoroMuseum& museum) {
        tapButton(*g.museum.homeButton);
        h.run(1.1);
        act("the picker opened");
        tapButton(*g.museum.numbers[size_t(pick(int(g.museum.numbers.size())))]);
        h.frame();
        // An entry of a solved level, scrolled to as a player would (the click stands in
        // for the scroll and the tap).
        std::vector<MuseumItem*> solved;
        for (MuseumItem* item : museum.items)
            if (item && item->item && item->item->solved) solved.push_back(item);
        if (!solved.empty()) {
            MuseumItem* item = solved[size_t(pick(int(solved.size())))];
            const MuseumItemData offer = *item->item;
            const bool owned = TavoroSaveManager::GetPurchaseStatus(offer.level.imageName);
            const int bought = count("museum_coin_get_image");
            const int before = balance();
            item->gameObject().getComponent<platform::Button>()->click();
            h.frame();
            h.run(network->settings().availability == platform::AdAvailability::Never ? 4.0 : 0.3);
            if (count("museum_coin_get_image") > bought) {
                ledger.spent += offer.price;
                ++did.artworks;
                EXPECT_FALSE(owned) << "an owned artwork was bought again";
                EXPECT_GE(before, offer.price) << "bought without the coins";
            }
            if (!owned && TavoroSaveManager::GetPurchaseStatus(offer.level.imageName) && offer.isMovie) ++did.artworks;
        }
        act("an entry of the picker");
        if (museum.panelShown()) {
            tapButton(*g.museum.closeButton);
            h.run(0.8);
        }
        act("the picker closed");
    }
    // Marks every filled cell that is not marked yet with the pen: right marks only, no
    // life lost.
    void finishLevel() {
        h.run(0.6);
        for (int guard = 0; guard < 10 && !field->isSolved; ++guard) {
            handlePopups();
            if (field->currentPen != flowtest::CS::Yes) {
                tapButton(*field->penClose->penButton);
                h.run(0.2);
            }
            for (int r = 0; r < field->answer.Height() && !field->isSolved; ++r)
                for (int c = 0; c < field->answer.Width() && !field->isSolved; ++c)
                    if (field->answer.isFilled(r, c) && field->cells(r, c)->state() != flowtest::CS::Yes) {
                        tapCell(r, c);
                        h.run(0.05);
                    }
            h.run(0.6);
        }
        if (!field->isSolved) {
            std::string left;
            for (int r = 0; r < field->answer.Height(); ++r)
                for (int c = 0; c < field->answer.Width(); ++c)
                    if (field->answer.isFilled(r, c) != (field->cells(r, c)->state() == flowtest::CS::Yes))
                        left += " (" + std::to_string(r) + "," + std::to_string(c) + ")=" +
                                std::to_string(int(field->cells(r, c)->state()));
            FAIL() << "level " << stage() << " did not clear; cells off:" << left << "; tool " << int(field->currentPen) << ", lives "
                   << game->getHeartCount() << ", node " << node() << ", pop-ups " << popups().open().size()
                   << recent();
        }
        act("the last right mark");
        settleTheClear();
    }
    // The clear screen shows the reward the coin rule gives; the x4 offer is taken now
    // and then; once the credits have landed the ledger must match.
    void settleTheClear() {
        h.run(0.5);
        const std::string shown = g.coins->profitCoinText->text(); // "+ N"
        EXPECT_EQ(shown, "+ " + std::to_string(lastReward)) << "level " << stage();
        h.run(4.0);
        // (The first clear takes it, so that a short soak watches a video too.)
        if ((did.levels == 0 || pick(3) == 0) && g.coins->moreCoinButton->gameObject().activeInHierarchy()) {
            tapButton(*g.coins->moreCoinButton);
            h.run(4.0);
        }
        handlePopups();
        creditDue = false;
        act("the clear of level " + std::to_string(stage()));
        ++did.levels;
        leaveClearScreen();
    }
    // The clear screen's next button opens the level after the one solved.
    void leaveClearScreen() {
        tapButton(*g.nextButton);
        h.run(1.0);
        handlePopups();
        level = 0;
        for (size_t i = 0; i < game->menuItems.size(); ++i)
            if (game->menuItems[i]->Level().stageNo == stage()) level = int(i);
        act("the next button");
        if (stage() == 1) return openRandomLevel();
        ASSERT_FALSE(field->isSolved) << "the next level opened solved";
        ASSERT_EQ(node(), "Game");
    }
    void openRandomLevel() {
        // A locked entry opens nothing: the player then taps another one.
        for (int tries = 0; tries < 20; ++tries) {
            // Level 1 is the guided first puzzle, which leads the player cell by cell; the
            // tutorial tests play it.
            level = 1 + pick(int(game->menuItems.size()) - 2); // not the random entry either
            openFromMenu(level);
            h.run(1.0);
            handlePopups();
            if (node() == "Game") break;
        }
        act("opening level " + std::to_string(stage()));
        ASSERT_EQ(node(), "Game");
        ASSERT_EQ(stage(), game->menuItems[size_t(level)]->Level().stageNo);
        ASSERT_FALSE(field->isSolved) << "a level opened solved";
    }

    int level = 0;
    int tour = 0; // how far the first actions have gone through every kind
};

TEST_F(Soak, ABotPlaysLevelsThroughTheGameAndEveryStepKeepsTheInvariants) {
    const int levels = int(fromEnvironment("TAVORO_SOAK_LEVELS", kDefaultLevels));
    // A returning player with most levels open, today's museum bonus already taken, late
    // in the evening: a longer soak plays into the next day and its daily bonus.
    h.setUtc({2026, 1, 1, 14, 50, 0}); // 23:50 in the world's time zone
    seedReturning("2025/12/01 12:00:00", [](TavoroSaveData& d) {
        for (int s = 1; s <= kSeededSolved; ++s) d.solved_level[s] = true;
    });
    startGame();
    ASSERT_GT(game->levels.size(), size_t(kSeededSolved)) << "the shipped catalogue is smaller than the seed";
    ledger.start = balance();
    const double gameStart = h->time();
    const auto t0 = std::chrono::steady_clock::now();
    openRandomLevel();
    while (did.levels < levels && !HasFatalFailure()) {
        maybeChangeVideoSupply();
        if (pick(2) == 0) openRandomLevel(); // else the level the next button opened
        const int actions = 2 + pick(12);
        for (int a = 0; a < actions && !HasFatalFailure() && !field->isSolved; ++a) {
            // The first actions go through every kind once, so that even a short soak
            // (the sanitizer pass plays 8 levels) does each; then they are drawn at random.
            static constexpr int kTour[] = {0, 2, 4, 5, 6, 7, 8, 9};
            const bool touring = tour < int(std::size(kTour));
            const int kind = touring ? kTour[tour++] : pick(12);
            if (kind == 9 && touring) {
                museumVisit();
                continue;
            }
            switch (kind) {
            case 0: case 1: tapRandomCell(); break;
            case 2: case 3: dragRandomLine(); break;
            case 4: wrongMark(); break;
            case 5: switchTool(); break;
            case 6: askForHint(); break;
            case 7: restart(); break;
            case 8: menuTrip(); break;
            case 9: if (pick(3) == 0) museumVisit(); else tapRandomCell(); break;
            default: h.run(rng.range(0.1f, 2.0f)); act("a pause"); break;
            }
        }
        if (HasFatalFailure()) break;
        network->settings().availability = platform::AdAvailability::Always;
        if (field->isSolved) { // the bot's own marks cleared it: settle the credit too
            where = "a clear by the bot's marks";
            settleTheClear();
            continue;
        }
        finishLevel();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    did.videos = videosWatched();
    std::printf("soak: %d levels in %.1f s (%.2f levels/s; %.1f h of game time), %d steps; %d taps, %d drags, "
                "%d wrong marks, %d tool switches, %d hints, %d videos watched, %d times no video, %d restarts, "
                "%d menu trips, %d museum visits, %d visitor taps, %d artworks bought or unlocked, %d daily bonuses, "
                "%d game overs, %d screen checks; balance %d\n",
                did.levels, seconds, did.levels / seconds, (h->time() - gameStart) / 3600, steps, did.taps, did.drags,
                did.wrongMarks, did.toolSwitches, did.hints, did.videos, did.videosMissing, did.restarts,
                did.menuTrips, did.museumVisits, did.visitorTaps, did.artworks, did.dailyBonuses, did.gameOvers,
                did.screenChecks, balance());
    EXPECT_EQ(did.levels, levels);
    // A soak that never did some of these proves nothing about them.
    EXPECT_GT(did.taps, 0);
    EXPECT_GT(did.drags, 0);
    EXPECT_GT(did.wrongMarks, 0);
    EXPECT_GT(did.hints, 0);
    EXPECT_GT(did.videos, 0);
    EXPECT_GT(did.restarts, 0);
    EXPECT_GT(did.menuTrips, 0);
    EXPECT_GT(did.museumVisits, 0);
    EXPECT_GT(did.visitorTaps, 0);
}

} // namespace
