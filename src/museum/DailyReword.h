// The daily bonus: today's computation for the museum (its hung artworks, the bonus
// rules of "DailyBonus" they complete, the opening week), the museum badge, and the
// content of the "DailyReward" pop-up, which counts the bonus up line by line and
// shows its buttons once the count is done.
#pragma once

#include "museum/BonusCombination.h"
#include "museum/BonusData.h"
#include "museum/MuseumItemData.h"
#include "platform/engine/Component.h"

#include <functional>
#include <optional>
#include <vector>

namespace platform {
class GameObject;
class Text;
struct Template;
} // namespace platform

class DailyReword : public platform::Component {
  public:
    // --- Static computations ---
    static BonusData CalcBonus();                      // today's bonus; sets the opening day on first use
    static std::vector<BonusCombination> CheckBonus(); // the file rules the three hung artworks complete
    static int calcReward(const MuseumItemData& item); // one hung artwork's value
    static void SetupCombList();                       // reads "DailyBonus" once per run
    static bool ShowBadge();                           // the museum badge
    static const std::vector<BonusCombination>& rules(); // the loaded rules (loads them first)
    static void ResetCombList();                         // a new world reads the rules again

    // --- Set in the game's data ---
    platform::GameObject* bonusRoot = nullptr;
    const platform::Template* lineTemplate = nullptr; // carries a DailyBonusLine
    platform::Text* x2text = nullptr;
    platform::Text* visitorText = nullptr;
    platform::Text* sumText = nullptr;
    platform::GameObject* noneText = nullptr;
    std::vector<platform::GameObject*> showButtons;

    DailyReword() = default;
    void start() override; // the bonus, its lines and their timetable
    void PlayPS();
    void CountUpVisitor();
    void ShowButtons();
    platform::Routine DelayCountUp(double delay, std::function<void()> action);
    const BonusData& shownBonus() const { return bonus; }

  private:
    static std::optional<std::vector<BonusCombination>> combList;
    BonusData bonus;
};
