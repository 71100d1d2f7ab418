// The written form of the save record's solved_level map (stage number -> true).
#pragma once

#include "save/MapSerialization.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class SaveJsonReader;

class SerializationIntBool : public MapSerialization<int, bool> {
  public:
    using MapSerialization::MapSerialization;
};

// --- JSON: {"keys": [int...], "values": [bool...]} ---
// Runs OnBeforeSerialize first.
nlohmann::ordered_json toJson(SerializationIntBool& wrapper);
// Reads both lists, then runs OnAfterDeserialize; what it dropped goes to the reader's repairs.
void fromJson(const nlohmann::ordered_json& json, SerializationIntBool& wrapper, SaveJsonReader& reader,
              const std::string& where);
