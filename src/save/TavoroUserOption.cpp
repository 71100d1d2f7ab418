#include "save/TavoroUserOption.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>

namespace {
// The shortest text that reads back as the same float ("0.3", not 0.30000001192092896).
double shortestDouble(float v) {
    char text[32];
    auto res = std::to_chars(text, text + sizeof text - 1, v);
    *res.ptr = '\0';
    return std::strtod(text, nullptr);
}
} // namespace

nlohmann::ordered_json toJson(const TavoroUserOption& o) {
    nlohmann::ordered_json j = objectWithRoom(6);
    j["enable_audio"] = o.enable_audio;
    j["enable_vibration"] = o.enable_vibration;
    j["enable_auto_fix"] = o.enable_auto_fix;
    j["enable_dev_mode"] = o.enable_dev_mode;
    j["level_group"] = o.level_group;
    j["night_mode"] = shortestDouble(o.night_mode);
    return j;
}

void fromJson(const nlohmann::ordered_json& j, TavoroUserOption& o, SaveJsonReader& r, const std::string& where) {
    if (!r.expectObject(j, where)) return;
    r.readBool(j, "enable_audio", o.enable_audio, where);
    r.readBool(j, "enable_vibration", o.enable_vibration, where);
    r.readBool(j, "enable_auto_fix", o.enable_auto_fix, where);
    r.readBool(j, "enable_dev_mode", o.enable_dev_mode, where);
    r.readInt(j, "level_group", o.level_group, where);
    r.readFloat(j, "night_mode", o.night_mode, where);
}
