// The written form of the save record's progress_data map (stage number -> the
// level's saved partial solution).
#pragma once

#include "board/TavoroProgressData.h"
#include "save/MapSerialization.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class SaveJsonReader;

class SerializationProgress : public MapSerialization<int, TavoroProgressData> {
  public:
    using MapSerialization::MapSerialization;
};

// --- JSON: {"keys": [int...], "values": [progress...]} ---
// Runs OnBeforeSerialize first, and flattens every progress record as it is written.
nlohmann::ordered_json toJson(SerializationProgress& wrapper);
// Reads both lists (rebuilding every progress record just after it is read), then
// runs OnAfterDeserialize; what it dropped goes to the reader's repairs.
void fromJson(const nlohmann::ordered_json& json, SerializationProgress& wrapper, SaveJsonReader& reader,
              const std::string& where);
