#include "game/TavoroGame.h"

#include "board/TavoroField.h"
#include "game/Heart.h"
#include "platform/engine/World.h"
#include "platform/resources/Resources.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "services/TavoroGameSetScreenName.h"

#include <algorithm>

TavoroGame* TavoroGame::instance = nullptr;

namespace {
const bool kResetHooked = [] {
    platform::World::addResetHook("TavoroGame", [] { TavoroGame::instance = nullptr; });
    return true;
}();
} // namespace

TavoroGame::TavoroGame() {
    instance = this;
}

TavoroGame::~TavoroGame() {
    if (instance == this) instance = nullptr;
}

void TavoroGame::onDestroy() {
    if (instance == this) instance = nullptr;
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
    CatalogueParse parsed = parseLevelCatalogue(*text, filename);
    if (!parsed.ok()) {
        catalogueError_ = parsed.error;
        log.error(catalogueError_->message);
        return {};
    }
    return std::move(parsed.levels);
}

std::string TavoroGame::getLevelFilePath(const std::string& name) {
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
    return "level_images/" + (plain ? name : std::string("default"));
}

TavoroLevel::PicturePtr TavoroGame::loadLevelPicture(const std::string& name) {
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

// --- Lives ---

void TavoroGame::setHeart(int count) {
    // Never below 0 either: a damaged save can hold any number of lives.
    heartCount = std::clamp(heartCount + count, 0, DefaultHeartNum);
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
    // A fresh board fades its lives in one after another once it is built.
    float d = TavoroField::isInitializing ? 0.7f : 0.f;
    for (size_t i = 0; i < heartList.size() && i < size_t(DefaultHeartNum); ++i) {
        const bool shown = int(i) < heartCount;
        if (heartList[i]) heartList[i]->SetActiveObj(shown, d);
        if (shown) d += 0.2f;
    }
    if (field) field->updateProgress();
}

bool TavoroGame::deleteOneHeart() {
    const int old = heartCount;
    heartCount = std::max(old - 1, 0);
    setHeartActive();
    if (heartCount > 0) return true;
    if (showingDialog || (field && field->isSolved)) return false;
    showingDialog = true;
    // The mark that took the last life waits for its flash; painting without lives asks at once.
    invoke(&TavoroGame::showDelay, old != 0 ? 1.5 : 0.0);
    return false;
}

void TavoroGame::showDelay() {
    // Not once the board is solved, nor when lives came back meanwhile (a restart).
    if (!(field && field->isSolved) && heartCount == 0) {
        // The pop-up's two choices (restart, a life for a video) are bound by the game-over flow.
        auto& popups = platform::PopupManager::of(world());
        if (platform::Popup* p = popups.hasTemplate("GameOver") ? popups.get("GameOver") : nullptr)
            popups.show(*p);
        else
            world().log().warning("GameOver: the pop-up is not in the game's data");
    }
    showingDialog = false;
}
