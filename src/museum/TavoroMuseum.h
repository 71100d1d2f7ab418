// The museum screen, one per run (reached through `instance`): hangs the artworks of
// the save's `museum_put` on its three walls, builds one artwork offer per catalogue
// level in a set-up routine spread over frames (coins or a video, priced by position),
// works out today's bonus and its visitors, opens the daily bonus dialog on the first
// visit of a local day, and runs the artwork picker (hang, move, swap, buy, unlock by video).
#pragma once

#include "museum/MuseumItemData.h"
#include "platform/engine/Component.h"
#include "platform/views/BackHandler.h"

#include <vector>

namespace platform {
class Button;
class GameObject;
class Image;
class ParticleEffect;
class ScrollView;
struct Template;
} // namespace platform
class CoinCounter;
class CoinSystemMuseum;
class MuseumItem;
class Visiter;
class WallImage;

class TavoroMuseum : public platform::Component, public platform::BackHandler {
  public:
    static TavoroMuseum* instance;
    static constexpr float kPanelOpenY = 675;   // the picker's anchored y when open
    static constexpr double kDailyDialogDelay = 0.1;

    // --- Set in the game's data ---
    std::vector<platform::Image*> numbers;      // slot number buttons, one per wall
    std::vector<WallImage*> wallImages;         // the wall pictures, in slot order
    const platform::Template* itemTemplate = nullptr;    // one picker entry (carries MuseumItem)
    platform::GameObject* content = nullptr;    // the picker's scrolled content
    platform::GameObject* panel = nullptr;      // the picker panel
    platform::GameObject* panelButtonHome = nullptr;
    platform::GameObject* panelButtonClose = nullptr;
    platform::GameObject* panelButtonCloseBG = nullptr;
    const platform::Template* visiterTemplate = nullptr; // one visitor (carries Visiter)
    platform::GameObject* visiterRoot = nullptr;
    platform::GameObject* badge = nullptr;      // the buy badge
    platform::ParticleEffect* ps = nullptr;     // played by the daily dialog
    platform::ScrollView* scrollRect = nullptr;
    CoinCounter* coinCounter = nullptr;

    // --- State ---
    std::vector<MuseumItem*> items;             // picker entries
    std::vector<Visiter*> visiters;             // visitors now walking
    std::vector<MuseumItemData> museumItemDatas; // the offers, in catalogue order
    int selectingIndex = 0;
    int dailyRewardCoin = 0;
    bool initializing = false;

    TavoroMuseum() = default;
    ~TavoroMuseum() override;
    void awake() override;
    void start() override;
    void onEnable() override; // set-up and, on a new local day, the daily dialog

    // --- Set-up ---
    void Setup();
    platform::Routine SetupMuseum();
    void showDailyDialog();
    bool isAbleToShowBadge() const;
    bool panelShown() const { return panelShowing; }

    // --- Picker ---
    void ClickButton();
    bool onBack() override; // Escape with the picker open closes it, as its close button does
    void OpenPanel();
    void showPanel();
    void hidePanel();
    void setEvent(platform::Button& button, int index);
    void SelectIndex(int index);
    void SelectImage(const MuseumItemData& data);
    void getNewArtwork(const MuseumItemData& data);

    // --- Coins ---
    void GetCoin(int count, bool withParticle); // visitors' coins
    CoinSystemMuseum* coins() const { return coinSystem; }

  private:
    bool panelShowing = false;
    CoinSystemMuseum* coinSystem = nullptr;
    platform::RoutineHandle setupRoutine;
};
