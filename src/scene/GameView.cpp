#include "scene/GameView.h"

#include "board/PenClose.h"
#include "board/TavoroField.h"
#include "game/HeartKaihuku.h"
#include "game/RestartButton.h"
#include "board/BoardCursor.h"
#include "game/TavoroGame.h"
#include "museum/CoinSystem.h"
#include "museum/MuseumBadge.h"
#include "museum/TavoroMuseum.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/services/Services.h"
#include "platform/views/BackButton.h"
#include "platform/views/Graph.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "platform/services/SimulatedAdLayer.h"
#include "scene/AdView.h"
#include "scene/BoardView.h"
#include "scene/CoinView.h"
#include "scene/FlowWidgets.h"
#include "scene/LessonPlace.h"
#include "scene/Popups.h"
#include "scene/SceneParts.h"
#include "services/AdManager.h"
#include "services/AttributionBehaviour.h"
#include "services/SetScreenName.h"
#include "tutorial/TavoroFieldTutorial.h"

#include <cmath>

using platform::Color;
using platform::GameObject;
using platform::Vec2;

namespace scene {

namespace {

// The clear screen's pieces and the board's own controls, added to the board view.
void addBoardFlow(platform::World& world, GameObject& view, TavoroField& field, GameScene& g) {
    // --- Next button (hidden until the clear, then slides in) ---
    platform::Button& next = flow::captionButton(world, view, "NextButton", flow::say("つぎへ", "NEXT"),
                                                 {0, 0}, {360, 110}, kCoral);
    GameObject& nextObj = next.gameObject();
    flow::icon(world, nextObj, "ui/icon_next", Color::white(), {56, 56}, {135, 1});
    nextObj.rect().setAnchors({0.5f, 0});
    nextObj.rect().anchoredPosition = {0, 165}; // clear of the banner below, under the x4 button
    next.onClick().addPersistentListener([] {
        if (TavoroGame::instance) TavoroGame::instance->StartNextGameFromGame();
    });
    nextObj.setActive(false);
    field.nextButtonRT = &nextObj;
    field.showWhenClear.push_back(&nextObj);
    g.nextButton = &next;

    // --- The level's name on the clear screen ---
    GameObject& titleObj = flow::box(world, view, "ClearTitle", {0, 0}, {600, 80});
    titleObj.rect().setAnchors({0.5f, 1});
    titleObj.rect().anchoredPosition = {0, -250};
    auto& title = titleObj.addComponent<platform::Text>("", 44);
    title.setColor(kInk);
    title.setAlignment(platform::TextAlign::MiddleCenter);
    titleObj.setActive(false);
    field.showWhenClear.push_back(&titleObj);
    g.clearTitle = &title;

    // --- Board controls: back to the menu, restart ---
    GameObject& menuObj = flow::box(world, view, "MenuButton", {0, 0}, {84, 84});
    menuObj.rect().setAnchors({0, 1});
    menuObj.rect().anchoredPosition = {60, -170};
    flow::panel(menuObj, Color::white(), true).setPicture(picture(world, "ui/button_round", Color::white()));
    flow::icon(world, menuObj, "ui/icon_menu", kInk, {50, 50}, {0, 2});
    g.menuButton = &menuObj.addComponent<platform::Button>();
    auto& toMenu = menuObj.addComponent<platform::ViewButton>();
    toMenu.setNode("LevelSelect");
    // Escape on the board (nothing open over it) goes to the level select, as this button does.
    auto& back = view.addComponent<platform::BackButton>();
    back.setButton(*g.menuButton);
    back.setViewButton(toMenu);
    GameObject& restartHolder = flow::box(world, view, "Restart", {0, 0}, {84, 84});
    restartHolder.rect().setAnchors({0, 0});
    restartHolder.rect().anchoredPosition = {110, 190};
    platform::Button& restart = flow::iconButton(world, restartHolder, "RestartButton", "ui/icon_restart", {0, 0}, {84, 84});
    // Beside the regular board's bottom row; on the lesson's lowered board, under it at
    // the bottom left, mirroring the lesson's skip button.
    auto& place = restartHolder.addComponent<LessonPlace>();
    place.field = &field;
    place.regular = restartHolder.rect().anchoredPosition;
    place.lesson = {110, 60};
    auto& guard = restartHolder.addComponent<RestartButton>();
    guard.target = &restart.gameObject();
    guard.b1 = &restart;
    restart.onClick().addPersistentListener([&guard] {
        guard.setIinvible();
        if (TavoroGame::instance) TavoroGame::instance->ResetGame();
    });
    field.hideWhenClear.push_back(&restartHolder);
    if (field.penClose) field.hideWhenClear.push_back(&field.penClose->gameObject());
    g.restartButton = &restart;
    if (auto* cursor = field.gameObject().getComponent<BoardCursor>()) cursor->restartButton = &restart;
    g.restart = &guard;
    // The board's settings button leads to the settings as seen from a level.
    if (field.settingButton) field.settingButton->addComponent<platform::ViewButton>().setNode("Setting2");

    // The board is anchored at its bottom-left corner in the play area: at 0.8 scale it
    // ends centred, high enough for the reward and the x4 button below it.
    const float clearX = (kPlayAreaWidth - kBoardSize * 0.8f) / 2;
    field.clearPositionPhone = {clearX, 260};
    field.clearPositionWide = {clearX + 100, 260};

    // --- Life recovery ---
    GameObject& kaihuku = flow::box(world, view, "HeartKaihuku", {0, 0}, {220, 220});
    kaihuku.rect().setAnchors({0.5f, 1});
    kaihuku.rect().anchoredPosition = {0, -170};
    flow::panel(kaihuku, Color::white()).setPicture(picture(world, "ui/heart", kCoral)); // the life coming back
    kaihuku.addComponent<HeartKaihuku>();
    auto& anim = kaihuku.addComponent<platform::Animation>();
    anim.addState({"ClearImage", 0.9f, false, [](GameObject& o, float t) {
                       const float s = 0.6f + 0.6f * t;
                       o.rect().scale = {s, s, 1};
                   }});
    kaihuku.setActive(false);
    g.heartKaihuku = &kaihuku;

    // --- Artwork reward and the clear's particles ---
    // Big enough to hide the solved board under it (a 5 x 5 board at the clear is about
    // 500 across); the board puts it over its cells when it is shown.
    GameObject& reward = flow::box(world, view, "NewArtworkReward", {0, 90}, {540, 540});
    flow::card(world, reward);
    GameObject& rewardPicture = flow::box(world, reward, "Picture", {0, 0}, {480, 480});
    auto& rewardImage = flow::panel(rewardPicture, Color::white());
    auto& rewardAnim = reward.addComponent<platform::Animation>();
    rewardAnim.addState({"Show", 0.6f, false, [](GameObject& o, float t) {
                             const float s = 0.5f + 0.5f * std::sqrt(t);
                             o.rect().scale = {s, s, 1};
                         }});
    reward.setActive(false);
    field.newAwtworkRewordEffectAnimation = &reward;
    field.newAwtworkRewordImage = &rewardImage;
    g.rewardEffect = &reward;

    platform::ParticleSettings sparkle;
    sparkle.burst = 40;
    sparkle.color = kGold;
    GameObject& psObj = flow::box(world, view, "ClearParticles", {0, 100}, {10, 10});
    field.ps = &psObj.addComponent<platform::ParticleEffect>(sparkle);
}

// The round "!" badge in the top-right corner of a button on the way to the museum:
// shown while the museum has something new (today's bonus waits).
void addMuseumBadge(platform::World& world, GameObject& button) {
    const Vec2 size = button.rect().sizeDelta;
    GameObject& badge = flow::box(world, button, "MuseumBadge", {size.x / 2 - 10, size.y / 2 - 10}, {34, 34});
    auto& dot = badge.addComponent<platform::Image>(Color::white());
    dot.setPicture(picture(world, "ui/badge", kCoral));
    dot.setPreserveAspect(true);
    dot.setRaycastTarget(false);
    badge.addComponent<MuseumBadge>();
}

// Each view that does not report its own screen name says which screen it is when it
// is shown, and asks for the banner. The board reports its level (and hides the banner
// in the lesson), the practice boards report their number and show the banner.
void addScreenNames(GameScene& g) {
    struct Named {
        platform::View* view;
        const char* name;
    };
    const Named named[] = {{g.menu.view, kScreenLevelSelect},
                           {g.settings.view, kScreenSetting},
                           {g.museum.view, kScreenMuseum},
                           {g.practice.view, kScreenHowToPlay}};
    for (const Named& n : named) {
        if (!n.view) continue;
        n.view->gameObject().addComponent<SetScreenName>().name = n.name;
    }
}

} // namespace

GameOptions GameOptions::forThisRun() {
    GameOptions o;
    o.developerControls = kDebugBuild || platform::Services::settings().devRun;
    return o;
}

GameScene buildGame(platform::World& world, const GameOptions& options) {
    GameScene g;
    if (TavoroGame::instance && TavoroGame::instance->runStartUp) {
        world.log().warning("buildGame: the game is already built");
    }

    // --- The controller first: its creation brings up the save record and the words ---
    GameObject& controller = world.createObject("TavoroGame");
    controller.setActive(false);
    TavoroGame& game = controller.addComponent<TavoroGame>();
    game.runStartUp = true;
    controller.setActive(true);
    g.game = &game;

    GameObject& adObj = world.createObject("AdManager");
    g.ads = &adObj.addComponent<AdManager>();
    game.adManager = g.ads;

    // Install attribution connects with opt-in before its first frame and on every resume.
    world.createObject("Attribution").addComponent<AttributionBehaviour>();

    // --- Screens ---
    GameObject& graphObj = world.createObject("Graph");
    auto& graph = graphObj.addComponent<platform::Graph>();
    g.graph = &graph;

    TavoroField* field = buildBoardView(world);
    GameObject& view = *world.find("Game");
    g.field = field;
    g.gameView = &view.addComponent<platform::View>();
    g.coins = &attachCoins(world, view, *field);
    field->coinSystem = g.coins;
    field->moreCoinButton = g.coins->moreCoinButton;
    addBoardFlow(world, view, *field, g);
    g.tutorial = attachTutorial(world, *field, *g.nextButton);

    g.menu = buildMenuView(world);
    SettingsViewOptions so;
    so.developerControls = options.developerControls;
    g.settings = buildSettingsView(world, so);
    g.settings.levelSelectButton->setNode("LevelSelect");
    g.settings.museumButton->setNode("Museum");
    g.settings.backButton->onClick().addPersistentListener([&graph] { graph.back(); });
    g.menu.playButton->onClick().addPersistentListener([] {
        if (TavoroGame::instance) TavoroGame::instance->StarNewestGame(true);
    });

    // The museum: showing its view sets it up; its play button goes back to the puzzles.
    g.museum = buildMuseumView(world);
    g.museum.playButton->onClick().addPersistentListener([] {
        if (TavoroGame::instance) TavoroGame::instance->StartNextGameFromMuseum();
    });

    graph.addNode("Game", {g.gameView});
    graph.addNode("Museum", {g.museum.view});
    graph.addNode("LevelSelect", {g.menu.view});
    graph.addNode("Setting1", {g.settings.view});
    graph.addNode("Setting2", {g.settings.view});
    g.practice = buildPracticeView(world, graph, *field, g.settings.practiceSlot);
    registerFlowPopups(world);
    addScreenNames(g);
    addMuseumBadge(world, g.menu.settingsButton->gameObject());
    addMuseumBadge(world, g.settings.museumButton->gameObject());
    if (g.settings.nightOverlay) g.settings.nightOverlay->setAsLastSibling();
    // over everything, the night overlay too; the board and the practice boards keep room for the banner
    auto practiceBanner = [&g](size_t i) { return g.practice.boards[i] ? g.practice.boards[i]->bannerObject : nullptr; };
    const AdLayers layers =
        buildAdLayers(world, {field->bannerObject, practiceBanner(0), practiceBanner(1), practiceBanner(2)});
    // The night overlay darkens the pop-ups too: it goes over the banner and pop-up
    // layers, under the input blocker and the ad network's videos.
    if (g.settings.nightOverlay) {
        g.settings.nightOverlay->setAsLastSibling();
        if (layers.mouseHider) layers.mouseHider->setAsLastSibling();
        if (layers.ads) layers.ads->gameObject().setAsLastSibling();
    }
    g.ads->mouseHider = layers.mouseHider;
    g.adLayer = layers.ads;
    // The board's banner area is the backdrop behind the banner: its height follows the banner's.
    g.ads->bannerBG = field->bannerObject;
    // The daily dialog's sparkle lives with the pop-ups, so it can come to the front over the dialog.
    if (g.museum.museum->ps && layers.popupLayer) g.museum.museum->ps->gameObject().setParent(*layers.popupLayer);

    // --- The controller's data ---
    game.field = field;
    game.heartKaihuku = g.heartKaihuku;
    game.scrollRect = g.menu.scroll;
    game.menuItemPool = g.menu.content;
    game.menuItemTemplate = g.menu.entryTemplate;
    game.topView = g.menu.view;
    game.gameView = g.gameView;
    game.settingView = g.settings.view;
    game.museumView = g.museum.view;
    game.clearTitle = g.clearTitle;
    game.tutorialview = g.practice.view;
    return g;
}

} // namespace scene
