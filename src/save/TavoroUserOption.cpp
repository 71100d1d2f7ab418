/*
 * Turns the player's options into a JSON object and back, using the same eight keys in both
 * directions. Writing adds the keys in a fixed order; reading goes member by member into an
 * options object supplied by the caller, while the reader takes note of repairs. The night
 * overlay's darkness is the one value with special handling: it is written in its shortest decimal
 * form and forced into range when read.
 */
#include "save/TavoroUserOption.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {
// The shortest text that reads back as the same float ("0.3", not 0.30000001192092896).
double shortestDouble(float v) {
    // to_chars writes no terminator, so its range ends one byte early to leave room for the zero
    // strtod needs.
    char text[32];
    auto res = std::to_chars(text, text + sizeof text - 1, v);
    *res.ptr = '\0';
    return std::strtod(text, nullptr);
}
} // namespace

nlohmann::ordered_json toJson(const TavoroUserOption& o) {
    nlohmann::ordered_json j = objectWithRoom(8);
    j["enable_audio"] = o.enable_audio;
    j["enable_vibration"] = o.enable_vibration;
    j["enable_auto_fix"] = o.enable_auto_fix;
    j["enable_dev_mode"] = o.enable_dev_mode;
    j["level_group"] = o.level_group;
    j["night_mode"] = shortestDouble(o.night_mode);
    j["text_size"] = o.text_size;
    j["enable_safe_palette"] = o.enable_safe_palette;
    return j;
}

void fromJson(const nlohmann::ordered_json& j, TavoroUserOption& o, SaveJsonReader& r, const std::string& where) {
    // A value that is not an object leaves every option as the caller passed it in.
    if (!r.expectObject(j, where)) return;
    r.readBool(j, "enable_audio", o.enable_audio, where);
    r.readBool(j, "enable_vibration", o.enable_vibration, where);
    r.readBool(j, "enable_auto_fix", o.enable_auto_fix, where);
    r.readBool(j, "enable_dev_mode", o.enable_dev_mode, where);
    r.readInt(j, "level_group", o.level_group, where);
    r.readFloat(j, "night_mode", o.night_mode, where);
    // The darkness is 0 to 1: past 1 the screen would be black.
    if (o.night_mode < 0.f || o.night_mode > 1.f) {
        // A stored 1.5 becomes 1 and is noted as "1.5 is not 0 to 1; set to 1".
        const float clamped = std::clamp(o.night_mode, 0.f, 1.f);
        char text[64];
        std::snprintf(text, sizeof text, "%g is not 0 to 1; set to %g", double(o.night_mode), double(clamped));
        r.noteRepair(SaveJsonReader::path(where, "night_mode") + ": " + text);
        o.night_mode = clamped;
    }
    r.readInt(j, "text_size", o.text_size, where);
    r.readBool(j, "enable_safe_palette", o.enable_safe_palette, where);
}
