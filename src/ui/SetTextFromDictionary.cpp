/*
 * Fills the label once from the word table, or keeps a countdown that is recomputed when the
 * stored solve time changes. setTimeShow() joins the countdown's parts: it notes the time used,
 * asks CountdownNumber for a number, then hides the label or shows the formatted text.
 */
#include "ui/SetTextFromDictionary.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "save/TavoroSaveManager.h"
#include "ui/LanguageDictionary.h"

std::optional<int> SetTextFromDictionary::CountdownNumber(std::string_view solvedAllTimeUtc,
                                                          const platform::DateTime& nowUtc) {
    auto solved = platform::DateTime::parse(solvedAllTimeUtc, "yyyy/MM/dd HH:mm:ss");
    if (!solved) return std::nullopt;
    std::int64_t elapsed = nowUtc.toUnix() - solved->toUnix();
    // a stored time ahead of the clock (the clock was set back) counts as today, so
    // the countdown never reads more than 7
    std::int64_t days = elapsed < 0 ? 0 : elapsed / 86400;
    // Full 24-hour periods count, not calendar dates: 23 hours after solving still shows 7, six
    // days show 1, and seven days hide the label.
    if (days > 6) return std::nullopt;
    return int(7 - days);
}

std::string SetTextFromDictionary::FormatCountdown(std::string_view format, int number) {
    std::string out(format);
    const std::string value = std::to_string(number);
    // The search resumes behind the inserted value, so replaced text is never scanned again.
    for (size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size()))
        out.replace(at, 3, value);
    return out;
}

void SetTextFromDictionary::start() {
    text = gameObject().getComponent<platform::Text>();
    if (!text) {
        world().log().warning("SetTextFromDictionary on " + gameObject().path() + ": no text label on this view");
        return;
    }
    if (word != Words::TopDaysMessage) {
        text->setText(LanguageDictionary::getWord(word));
        return;
    }
    setTimeShow();
}

void SetTextFromDictionary::update() {
    if (word != Words::TopDaysMessage || !text) return;
    if (TavoroSaveManager::SaveData().solved_all_time_utc != pastSolvedTime) setTimeShow();
}

void SetTextFromDictionary::setTimeShow() {
    if (!text) return;
    // Noted before parsing, so a time that cannot be parsed is not tried again every frame by
    // update().
    pastSolvedTime = TavoroSaveManager::SaveData().solved_all_time_utc;
    auto number = CountdownNumber(pastSolvedTime, world().utcNow());
    if (!number) {
        text->setEnabled(false);
        return;
    }
    // An earlier call may have hidden the label.
    text->setEnabled(true);
    text->setText(FormatCountdown(LanguageDictionary::getWord(Words::TopDaysMessage), *number));
}
