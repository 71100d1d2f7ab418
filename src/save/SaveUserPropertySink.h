// Where the save manager sends the analytics user property it sets on every save
// ("coin" = the balance as decimal text). The analytics gateway connects itself with
// TavoroSaveManager::SetUserPropertySink; until then, and after each world's reset,
// nothing is sent.
#pragma once

#include <functional>
#include <string>

using SaveUserPropertySink = std::function<void(const std::string& name, const std::string& value)>;
