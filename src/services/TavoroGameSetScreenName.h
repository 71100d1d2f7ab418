// The body of TavoroGame::SetScreenName, kept here until the game controller holds
// it: reports a screen view with "ParameterScreenName" = name, except in a
// development run or developer mode.
#pragma once

#include <string_view>

void TavoroGameSetScreenName(std::string_view name);
