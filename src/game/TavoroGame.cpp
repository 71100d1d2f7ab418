// The controller's creation, start-up, screens and catalogue reading.
#include "game/TavoroGame.h"

#include "board/Tavoro.h"
#include "board/TavoroField.h"
#include "game/RetentionRules.h"
#include "platform/engine/World.h"
#include "platform/resources/Resources.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Services.h"
#include "platform/views/Graph.h"
#include "platform/views/View.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/ServicesGameLink.h"
#include "services/TavoroGameSetScreenName.h"
#include "ui/LanguageDictionary.h"
#include "ui/SettingsGameLink.h"

TavoroGame* TavoroGame::instance = nullptr;
bool TavoroGame::AnalyticsInitialized = true;

namespace {
// The bool exists so that its initialiser registers the hook during static initialisation. Without
// the reset, a pointer to the previous world's controller would outlive that world in `instance`.
const bool kResetHooked = [] {
    platform::World::addResetHook("TavoroGame", [] {
        TavoroGame::instance = nullptr;
        TavoroGame::AnalyticsInitialized = true;
    });
    return true;
}();
constexpr const char* kUtcPattern = "yyyy/MM/dd HH:mm:ss";
} // namespace

// The newest controller takes over `instance`, even while an older one still exists.
TavoroGame::TavoroGame() {
    instance = this;
}

TavoroGame::~TavoroGame() {
    // The comparison matters when controllers overlap: an older one going away must not clear the
    // pointer a newer one has taken.
    if (instance == this) instance = nullptr;
}

void TavoroGame::onDestroy() {
    if (instance == this) instance = nullptr;
}

// --- Creation ---

void TavoroGame::awake() {
    initializing = true;
    instance = this;
    // A bare-board controller has already become `instance` here but stops before it touches the
    // save record or counts a start.
    if (!runStartUp) return;
    world().setTargetFrameRate(60);
    AnalyticsManager::Init();
    TavoroSaveManager::Init();
    auto& data = TavoroSaveManager::SaveData();
    // The start is counted and saved at once, so it stays counted even if the rest of start-up
    // never completes.
    data.open_count = RetentionRules::nextOpenCount(data.open_count);
    TavoroSaveManager::Save();
    LanguageDictionary::Init();

    // What the settings screen and the services ask of the controller.
    SettingsGameLink::connectReloadGame([this] { Init(); });
    SettingsGameLink::connectClearAllStage([this] { clearAllStage(); });
    SettingsGameLink::connectClearToTheStage([this](int n) { clearToTheStage(n); });
    SettingsGameLink::connectLevelCount([this] { return GetLevelCount(); });
    // LoadTutorial must run before the node changes: it asks the graph whether "Setting1" is
    // active to decide where the lesson returns to. With "Game" activated first, that test would
    // no longer see the settings.
    SettingsGameLink::connectLoadTutorial([this](bool fromFirstOpen) {
        LoadTutorial(fromFirstOpen);
        // How-to-play opens on the board.
        showScreen(settingView, false, true);
        showScreen(topView, false, true);
        activateNode("Game", true);
    });
    ServicesGameLink::connectNoVideo([this] { ShowNoVideo(); });
}

// --- Start-up ---

void TavoroGame::start() {
    if (!runStartUp) return;
    // Attribution and ads come up first, whether or not analytics is ready yet.
    world().log().info("TavoroGame: start");
    AttributionManager::Init();
    // The ad manager wired into the controller wins over the shared instance. When both are null,
    // ads are skipped and start-up goes on.
    if (AdManager* ads = adManager ? adManager : AdManager::instance) ads->Init();
    startUp();
}

// May run several times: while analytics is not ready it reschedules itself and returns before
// doing any work, so the steps below run once, on the pass that finds the flag set.
void TavoroGame::startUp() {
    if (!AnalyticsInitialized) {
        // Look again in a moment without holding up the frame.
        invoke(&TavoroGame::startUp, 0.001);
        return;
    }
    AnalyticsManager::Init();
    platform::RemoteConfigSettings rc;
    rc.fetchTimeoutMs = 0;
    rc.minimumFetchIntervalMs = 0;
    platform::Services::remoteConfig().setSettings(rc);

    // The flag is up while Init reads the catalogues and builds the menu, and comes down before a
    // screen is chosen.
    initializing = true;
    showScreen(museumView, false, false);
    Init();
    initializing = false;

    auto& data = TavoroSaveManager::SaveData();
    if (RetentionRules::setsUpMessaging(data.solved_count)) AnalyticsManager::SetupMessaging();

    // One reading of the clock serves the install day, the stored first start and the hours since
    // it, so they cannot disagree across midnight.
    const platform::DateTime utc = world().utcNow();
    if (data.is_first_time) {
        AnalyticsManager::SetUserProperty("install_version", appVersion);
        AnalyticsManager::SetUserProperty("install_day", utc.format("yyyyMMdd"));
        AnalyticsManager::SetUserProperty("ad_score_inter", "0");
        AnalyticsManager::SetUserProperty("ad_score_reward", "0");
        AnalyticsManager::SetUserProperty("ad_score", "0");
        // Cleared and saved before the lesson opens, so a player who quits halfway through it
        // comes back as a returning player and the install properties are not sent twice.
        data.is_first_time = false;
        data.first_time_utc = utc.format(kUtcPattern);
        TavoroSaveManager::Save();
        showScreen(topView, false, false);
        showScreen(gameView, true, false);
        showScreen(museumView, false, false);
        showScreen(tutorialview, false, false);
        activateNode("Game", false);
        LoadTutorial(false);
        return;
    }

    // Two separate optionals: no hours means the stored time is unusable and gets rewritten, while
    // hours without an event just means there is nothing to report for this start.
    if (const auto hours = RetentionRules::hoursSinceFirstStart(data.first_time_utc, utc)) {
        if (const auto event = RetentionRules::retentionEvent(*hours)) AnalyticsManager::SendLog(*event);
    } else {
        // Not set, or not in the pattern it is written in: this start counts as the first.
        data.first_time_utc = utc.format(kUtcPattern);
        TavoroSaveManager::Save();
    }
    // Later starts open the museum; while it is not part of the game, the level select.
    showScreen(gameView, false, false);
    if (museumView) {
        showScreen(topView, false, false);
        showScreen(museumView, true, false);
        activateNode("Museum", false);
    } else {
        showScreen(topView, true, false);
        activateNode("LevelSelect", false);
    }
}

// loadCsv reports failure through catalogueError_, so the main catalogue's result is put aside
// before the bonus one is read and restored afterwards. If both fail, the main error remains; if
// only the bonus fails, no error is left.
void TavoroGame::Init() {
    catalogueError_.reset();
    std::vector<TavoroLevel> main = loadCsv("levels");
    const std::optional<CatalogueError> mainError = catalogueError_;
    levels_bonus = loadCsv("levels_bonus");
    // A missing bonus catalogue is no reason to stop; a broken main one is.
    catalogueError_ = mainError;
    levels = std::move(main);
    // Levels fresh from a read have no pictures yet, so the next build must visit every entry and
    // not just those around openingPos. A first build visits them all anyway.
    if (!isFirstMenuLoad) refreshWholeMenu_ = true;
    loadMenu();
}

void TavoroGame::onApplicationPause(bool paused) {
    // Going to the background keeps nothing to write: every change is saved already.
    if (!paused && runStartUp) OnApplicationResume();
}

void TavoroGame::OnApplicationResume() {
    AttributionManager::Connect();
}

void TavoroGame::DoFeelVibration() {
    Tavoro::DoFeelVibration();
}

void TavoroGame::OnAuthorizationRequestDone(int status) {
    AttributionManager::OnAuthorizationRequestDone(status);
}

// Keeps its own copy, so currentLevel stays valid when Init replaces the level lists. The
// pointer's address never changes here, only the content behind it: code that needs the old level
// after a load must copy it first.
void TavoroGame::setCurrentLevel(const TavoroLevel& level) {
    currentLevelData_ = level;
    currentLevel = &currentLevelData_;
}

void TavoroGame::showScreen(platform::View* view, bool shown, bool animated) {
    if (!view) return;
    if (shown)
        view->show(animated);
    else
        view->hide(animated);
}

// A missing graph or node is passed over silently, so the caller gets no sign that the screen did
// not change.
void TavoroGame::activateNode(const std::string& node, bool animated) {
    if (platform::Graph* graph = platform::Graph::find(world()))
        if (graph->hasNode(node)) graph->activate(node, animated);
}

// --- Catalogue ---

std::vector<TavoroLevel> TavoroGame::loadCsv(const std::string& filename) {
    auto& log = world().log();
    const auto text = world().resources().text(filename);
    if (!text) {
        catalogueError_ = CatalogueError{0, filename + ": no such text resource"};
        log.error(catalogueError_->message);
        return {};
    }
    // One bad line rejects the whole text: the levels parsed before it are dropped along with the
    // rest.
    CatalogueParse parsed = parseLevelCatalogue(*text, filename, &gameCatalogueLimits());
    if (!parsed.ok()) {
        catalogueError_ = parsed.error;
        log.error(catalogueError_->message);
        return {};
    }
    // A member of a local is not moved implicitly on return; without std::move the whole list
    // would be copied.
    return std::move(parsed.levels);
}

std::string TavoroGame::getLevelFilePath(const std::string& name) {
    // "cat" gives "level_images/cat", while "a/b" and ".." give "level_images/default". Only the
    // exact names "." and ".." are refused, so a name such as "..cat" passes.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
    return "level_images/" + (plain ? name : std::string("default"));
}

TavoroLevel::PicturePtr TavoroGame::loadLevelPicture(const std::string& name) {
    // The function is static and has no component to ask for its world, so it takes the current
    // one and gives nullptr when there is none.
    platform::World* w = platform::World::current();
    if (!w) return nullptr;
    auto& res = w->resources();
    const std::string path = getLevelFilePath(name);
    if (res.hasPicture(path)) return res.picture(path);
    return res.picture(getLevelFilePath("default"));
}

void TavoroGame::SetScreenName(std::string_view name) {
    TavoroGameSetScreenName(name);
}
