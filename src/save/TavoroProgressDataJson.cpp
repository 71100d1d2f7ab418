#include "save/TavoroProgressDataJson.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>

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

bool fromJson(const nlohmann::ordered_json& j, TavoroProgressData& p, SaveJsonReader& r, const std::string& where) {
    // Its own reader: any fault in the record drops the whole record, not one mark.
    SaveJsonReader own;
    if (!own.expectObject(j, where)) return r.fail(own.error(), "the record is dropped"), false;
    own.readInt(j, "level_no", p.level_no, where);
    own.readInt(j, "n_heart", p.n_heart, where);
    own.readInt(j, "_width", p._width, where);
    own.readInt(j, "_height", p._height, where);
    // A record without marks (missing or null) is an empty list: only a 0 x 0 grid fits it.
    std::vector<int> flat;
    own.readIntList(j, "_field", flat, where);
    std::string why;
    if (own.ok()) {
        p._field = std::move(flat);
        if (!p.rebuild(&why)) own.fail(where, why);
    }
    if (!own.ok()) {
        r.fail(own.error(), "the record is dropped");
        return false;
    }
    // Lives are 0 to 3; a count outside is brought back in rather than losing the marks.
    if (p.n_heart < 0 || p.n_heart > 3) {
        r.noteRepair(SaveJsonReader::path(where, "n_heart") + ": " + std::to_string(p.n_heart) +
                     " is not 0 to 3; set to " + std::to_string(std::clamp(p.n_heart, 0, 3)));
        p.n_heart = std::clamp(p.n_heart, 0, 3);
    }
    return true;
}
