/*
 * Parses a JSON object into text by key, refusing the whole set when one member is null, an array
 * or a nested object.
 */
#include "platform/services/RemoteValues.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<std::map<std::string, std::string>> parseRemoteValues(std::string_view text, std::string_view name,
                                                                  std::string* error) {
    auto fail = [&](std::string why) -> std::optional<std::map<std::string, std::string>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    const std::string file(name);
    // The false argument turns exceptions off: broken JSON comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail(file + ": expected one JSON object");
    std::map<std::string, std::string> out;
    for (auto& [key, v] : json.items()) {
        // Strings are stored without their JSON quotes, while numbers are written out again by the
        // library, so 1.50 becomes "1.5".
        if (v.is_string()) out[key] = v.get<std::string>();
        else if (v.is_boolean()) out[key] = v.get<bool>() ? "true" : "false";
        else if (v.is_number_integer()) out[key] = v.dump();
        else if (v.is_number()) out[key] = v.dump();
        else return fail(file + ": value of \"" + key + "\" must be a number, text or true/false");
    }
    return out;
}

} // namespace platform
