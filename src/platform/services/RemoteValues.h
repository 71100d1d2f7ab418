// The server values of the remote configuration as the local back ends keep them: a
// JSON text of one object of plain values ({"interstitial_interval": 30, "ab_name":
// "b"}), each kept as text. Shared by the desktop's file reader and the browser's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The values of such a text; nullopt (with the reason in `error`, naming the text as
// `name`) when it is malformed.
std::optional<std::map<std::string, std::string>> parseRemoteValues(std::string_view text, std::string_view name,
                                                                  std::string* error = nullptr);

} // namespace platform
