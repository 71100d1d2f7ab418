/*
 * Works out the daily bonus from the save, the walls and the clock, then plays it back as a timed
 * show. start() does the sums and schedules the rest: the visitors' count, the lines, the growing
 * sum and the buttons follow by their delays, with `bonus` kept as a member for the later steps.
 * The rules are read once into a static list, which is dropped when the World is reset.
 */
#include "museum/DailyReword.h"

#include "museum/DailyBonusLine.h"
#include "museum/DailyBonusRules.h"
#include "museum/TavoroMuseum.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "services/AnalyticsManager.h"

#include <span>
#include <string>

// No value means the text was not read yet; an empty list means it was read and gave no rules.
std::optional<std::vector<BonusCombination>> DailyReword::combList;

namespace {
const bool kResetHooked = [] {
    platform::World::addResetHook("DailyReword", [] { DailyReword::ResetCombList(); });
    return true;
}();

std::span<const MuseumItemData> offers() {
    if (!TavoroMuseum::instance) return {};
    return TavoroMuseum::instance->museumItemDatas;
}
} // namespace

const std::vector<BonusCombination>& DailyReword::rules() {
    SetupCombList();
    return *combList;
}

void DailyReword::ResetCombList() { combList.reset(); }

void DailyReword::SetupCombList() {
    platform::World* world = platform::World::current();
    if (combList || !world) return;
    // Filled before the text is looked up, so a missing text is not searched for again at the next
    // call; after ResetCombList() it is read anew.
    combList.emplace();
    auto text = world->resources().text("DailyBonus");
    if (!text) return;
    auto parse = DailyBonusRules::parseDailyBonusRules(*text);
    for (const auto& p : parse.problems)
        world->log().warning(p.message);
    *combList = std::move(parse.rules);
}

int DailyReword::calcReward(const MuseumItemData& item) { return DailyBonusRules::calcReward(item.level.stageNo); }

BonusData DailyReword::CalcBonus() {
    platform::World* world = platform::World::current();
    auto& data = TavoroSaveManager::SaveData();
    std::optional<int> days;
    if (world) {
        const auto localNow = world->localNow();
        // Stored before the days are counted, so the first visit reads day 0 and gets no opening
        // bonus.
        if (auto set = DailyBonusRules::groundOpenDayToSet(data.ground_open_day, localNow)) {
            data.ground_open_day = *set;
            TavoroSaveManager::Save();
        }
        days = DailyBonusRules::daysSinceOpening(data.ground_open_day, localNow);
        world->log().info(std::to_string(days.value_or(0)) + " days");
    }
    const auto walls = data.museum_put;
    // The rules are not even read while fewer than three artworks hang; computeBonus() would
    // ignore them.
    const bool complete = DailyBonusRules::hungArtworks(offers(), walls).size() == 3;
    const std::vector<BonusCombination> none;
    return DailyBonusRules::computeBonus(offers(), walls, days, complete ? std::span(rules()) : std::span(none));
}

std::vector<BonusCombination> DailyReword::CheckBonus() {
    const auto walls = TavoroSaveManager::SaveData().museum_put;
    if (DailyBonusRules::hungArtworks(offers(), walls).size() != 3) return {};
    return DailyBonusRules::checkBonus(offers(), walls, rules());
}

bool DailyReword::ShowBadge() {
    platform::World* world = platform::World::current();
    if (!world) return false;
    const auto& data = TavoroSaveManager::SaveData();
    return DailyBonusRules::showBadge(data.has_opened_museum, data.past_daily_rewarded_day,
                                      world->localNow().format("yyyy/MM/dd"), data.solved_log.size());
}

void DailyReword::start() {
    invoke(&DailyReword::PlayPS, 0.5);
    auto& data = TavoroSaveManager::SaveData();
    data.has_opened_museum = true;
    TavoroSaveManager::Save();
    bonus = CalcBonus();
    // The sum climbs line by line: with 320 from the visitors, 50 for the opening and a rule of
    // 100, it goes from 320 to 370 at 2.1 s and on to 470 from 3.2 s.
    int running = bonus.visitorScore;
    int k = 0;
    for (const auto& rule : bonus.combinations) {
        const double delay = DailyBonusRules::dialogLineDelay(k++);
        if (lineTemplate && bonusRoot) {
            auto& line = world().instantiate(*lineTemplate, bonusRoot);
            line.rect().scale = {1, 1, 1};
            if (auto* l = line.getComponent<DailyBonusLine>()) l->setup(rule.price, rule.nameEn, rule.nameJp, delay);
        }
        // Captured by value, since `running` has moved on by the time the routine acts. The count
        // is started even without a line template, so the sum still reaches its total.
        const int from = running, to = running + rule.price;
        startRoutine(DelayCountUp(delay, [this, from, to] {
            if (sumText) platform::Tweens::counter(*sumText, from, to, 1.0);
        }));
        running = to;
        AnalyticsManager::SendLogText("daily_get_bonus_name", "name", rule.nameEn);
    }
    if (noneText) noneText->setActive(bonus.combinations.empty());
    AnalyticsManager::SetUserProperty("daily_reward_score", std::to_string(bonus.sumScore));
    if (x2text) x2text->setText(std::to_string(2 * bonus.sumScore));
    if (sumText) sumText->setText("0");
    if (visitorText) visitorText->gameObject().setActive(false);
    invoke(&DailyReword::CountUpVisitor, 0.1);
    // CoinSystemMuseum pays from this value, so it has to be set before the buttons appear.
    if (TavoroMuseum::instance) TavoroMuseum::instance->dailyRewardCoin = bonus.sumScore;
    for (auto* b : showButtons)
        if (b) b->setActive(false);
    invoke(&DailyReword::ShowButtons, DailyBonusRules::dialogButtonsDelay(int(bonus.combinations.size())));
}

void DailyReword::PlayPS() {
    if (TavoroMuseum::instance && TavoroMuseum::instance->ps) {
        platform::ParticleEffect& ps = *TavoroMuseum::instance->ps;
        ps.gameObject().setAsLastSibling(); // over the dialog that opened since
        ps.restart();
    }
}

// Starts at 0.1 s and takes 2 s, so it is done at 2.1 s, when the first line starts its own count
// on the same sumText.
void DailyReword::CountUpVisitor() {
    if (visitorText) platform::Tweens::counter(*visitorText, 0, bonus.visitorScore, 2.0);
    if (sumText) platform::Tweens::counter(*sumText, 0, bonus.visitorScore, 2.0);
    if (visitorText) visitorText->gameObject().setActive(true);
}

void DailyReword::ShowButtons() {
    for (auto* b : showButtons)
        if (b) b->setActive(true);
    if (!showButtons.empty() && showButtons.front())
        platform::Tweens::shakeScale(*showButtons.front(), 0.7, 0.3f, 5, 0);
}

// Both parameters are taken by value: the coroutine goes on after start() has returned, and
// references to its locals would then dangle.
platform::Routine DailyReword::DelayCountUp(double delay, std::function<void()> action) {
    co_await platform::WaitSeconds{delay};
    if (sumText) platform::Tweens::shakeScale(sumText->gameObject(), 0.7, 0.3f, 5, 0);
    if (action) action();
}
