/*
 * Converts an int-to-bool map wrapper to and from two parallel JSON lists. Reading goes entry by
 * entry, so one bad key or value does not cost the other pairs; what setPairs leaves out and what
 * the rebuild loses are reported as repairs.
 */
#include "save/SerializationIntBool.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json toJson(SerializationIntBool& w) {
    w.OnBeforeSerialize();
    nlohmann::ordered_json j = objectWithRoom(2);
    j["keys"] = w.keys;
    j["values"] = w.values;
    return j;
}

void fromJson(const nlohmann::ordered_json& j, SerializationIntBool& w, SaveJsonReader& r, const std::string& where) {
    if (!r.expectObject(j, where)) return;
    auto keys = r.readEachInt(j, "keys", where);
    auto values = r.readEachBool(j, "values", where);
    auto leftOut = w.setPairs(std::move(keys), std::move(values));
    if (!leftOut.empty()) r.noteRepair(describeLeftOut(where, leftOut));
    MapRebuildReport report = w.OnAfterDeserialize();
    if (report.lostData()) r.noteRepair(describeRebuild(where, report));
}
