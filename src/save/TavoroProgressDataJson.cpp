#include "save/TavoroProgressDataJson.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json toJson(TavoroProgressData& p) {
    p.flatten();
    nlohmann::ordered_json j = objectWithRoom(5);
    j["level_no"] = p.level_no;
    j["n_heart"] = p.n_heart;
    j["_width"] = p._width;
    j["_height"] = p._height;
    j["_field"] = p._field ? nlohmann::ordered_json(*p._field) : nlohmann::ordered_json::array();
    return j;
}

void fromJson(const nlohmann::ordered_json& j, TavoroProgressData& p, SaveJsonReader& r, const std::string& where) {
    if (!r.expectObject(j, where)) return;
    r.readInt(j, "level_no", p.level_no, where);
    r.readInt(j, "n_heart", p.n_heart, where);
    r.readInt(j, "_width", p._width, where);
    r.readInt(j, "_height", p._height, where);
    // A record without marks (missing or null) is an empty list: only a 0 x 0 grid fits it.
    std::vector<int> flat;
    r.readIntList(j, "_field", flat, where);
    if (!r.ok()) return;
    p._field = std::move(flat);
    std::string why;
    if (!p.rebuild(&why)) r.fail(where, why);
}
