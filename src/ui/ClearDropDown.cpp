#include "ui/ClearDropDown.h"

#include "platform/ui/Dropdown.h"
#include "ui/SettingsGameLink.h"

#include <string>
#include <vector>

void ClearDropDown::start() {
    if (!dd) return;
    dd->clearOptions();
    std::vector<std::string> options;
    const int n = SettingsGameLink::levelCount();
    for (int i = 1; i <= n; ++i)
        options.push_back(std::to_string(i));
    dd->addOptions(options);
}

void ClearDropDown::DoClear() {
    // With no catalogue there is nothing to choose; "1" would clear a level nobody saw.
    if (!dd || dd->options().empty()) return;
    SettingsGameLink::clearToTheStage(dd->value() + 1);
}
