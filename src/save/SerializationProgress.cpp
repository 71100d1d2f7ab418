#include "save/SerializationProgress.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"
#include "save/TavoroProgressDataJson.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json toJson(SerializationProgress& w) {
    w.OnBeforeSerialize();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    values.get_ref<nlohmann::ordered_json::array_t&>().reserve(w.values.size());
    for (TavoroProgressData& p : w.values) values.push_back(toJson(p));
    nlohmann::ordered_json j = objectWithRoom(2);
    j["keys"] = w.keys;
    j["values"] = std::move(values);
    return j;
}

void fromJson(const nlohmann::ordered_json& j, SerializationProgress& w, SaveJsonReader& r,
              const std::string& where) {
    if (!r.expectObject(j, where)) return;
    r.readIntList(j, "keys", w.keys, where);
    if (const auto* values = SaveJsonReader::member(j, "values")) {
        const std::string at = SaveJsonReader::path(where, "values");
        if (!r.expectArray(*values, at)) return;
        w.values.clear();
        w.values.reserve(values->size());
        for (size_t i = 0; i < values->size() && r.ok(); ++i) {
            TavoroProgressData p;
            fromJson((*values)[i], p, r, at + "[" + std::to_string(i) + "]");
            w.values.push_back(std::move(p));
        }
    }
    if (!r.ok()) return;
    MapRebuildReport report = w.OnAfterDeserialize();
    if (report.lostData()) r.noteRepair(describeRebuild(where, report));
}
