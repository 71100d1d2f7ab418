/*
 * Converts the wrapper of level progress records to and from a list of keys and a matching list of
 * records. Reading collects each record as an optional, pairs the two lists through setPairs, then
 * has the wrapper rebuild its map.
 */
#include "save/SerializationProgress.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"
#include "save/TavoroProgressDataJson.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json toJson(SerializationProgress& w) {
    w.OnBeforeSerialize();
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    // Reserving needs the underlying array, since the JSON value itself offers no reserve.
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
    auto keys = r.readEachInt(j, "keys", where);
    std::vector<std::optional<TavoroProgressData>> records;
    // Without a usable list, records stays empty and setPairs still runs with the keys alone.
    if (const auto* values = SaveJsonReader::member(j, "values")) {
        const std::string at = SaveJsonReader::path(where, "values");
        if (r.expectArray(*values, at)) {
            records.reserve(values->size());
            for (size_t i = 0; i < values->size(); ++i) {
                // A record that cannot be read (a bad size, a mark that is no mark) is
                // dropped with its key; the other levels keep their progress.
                TavoroProgressData p;
                // Both branches append, so records[i] stays level with keys[i]: if the second of
                // three records fails, the third still meets the third key.
                if (fromJson((*values)[i], p, r, at + "[" + std::to_string(i) + "]")) records.emplace_back(std::move(p));
                else records.emplace_back(std::nullopt);
            }
        }
    }
    auto leftOut = w.setPairs(std::move(keys), std::move(records));
    if (!leftOut.empty()) r.noteRepair(describeLeftOut(where, leftOut));
    MapRebuildReport report = w.OnAfterDeserialize();
    if (report.lostData()) r.noteRepair(describeRebuild(where, report));
}
