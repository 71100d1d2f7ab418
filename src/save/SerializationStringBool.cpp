/*
 * Converts a string-to-bool map wrapper to and from two JSON lists. Unlike a reader that pairs
 * optional entries, this one fills the wrapper's own lists directly and leaves the pairing to
 * OnAfterDeserialize.
 */
#include "save/SerializationStringBool.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json toJson(SerializationStringBool& w) {
    w.OnBeforeSerialize();
    nlohmann::ordered_json j = objectWithRoom(2);
    j["keys"] = w.keys;
    j["values"] = w.values;
    return j;
}

void fromJson(const nlohmann::ordered_json& j, SerializationStringBool& w, SaveJsonReader& r, const std::string& where) {
    if (!r.expectObject(j, where)) return;
    r.readStringList(j, "keys", w.keys, where);
    r.readBoolList(j, "values", w.values, where);
    if (!r.ok()) return;
    MapRebuildReport report = w.OnAfterDeserialize();
    if (report.lostData()) r.noteRepair(describeRebuild(where, report));
}
