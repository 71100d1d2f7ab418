// Puts one word of the word table into the text label on the same view, once, when
// the view starts. For TopDaysMessage it shows instead the days left until new
// levels (7 on the day the last level was solved, hidden from the seventh day on),
// and follows the save record's solved_all_time_utc frame by frame.
#pragma once

#include "platform/engine/Calendar.h"
#include "platform/engine/Component.h"
#include "ui/Words.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Text;
}

class SetTextFromDictionary : public platform::Component {
  public:
    Words word = Words::TopDaysMessage;   // set in the game's data
    platform::Text* text = nullptr;       // the label on the same view, found at start
    std::string pastSolvedTime;           // the solved_all_time_utc the countdown last used

    void start() override;
    void update() override;
    void setTimeShow();                   // TopDaysMessage only: shows or hides the countdown

    // --- The countdown rule ---
    // The number the countdown shows for a stored "yyyy/MM/dd HH:mm:ss" UTC time, or
    // nullopt when the label is hidden (nothing stored, unparsable, seven days or more).
    static std::optional<int> CountdownNumber(std::string_view solvedAllTimeUtc, const platform::DateTime& nowUtc);
    // The TopDaysMessage text with {0} replaced by `number`.
    static std::string FormatCountdown(std::string_view format, int number);
};
