// The written form of the save record's purchased_level map (picture name -> owned).
#pragma once

#include "save/MapSerialization.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class SaveJsonReader;

class SerializationStringBool : public MapSerialization<std::string, bool> {
  public:
    using MapSerialization::MapSerialization;
};

// --- JSON: {"keys": [string...], "values": [bool...]} ---
// Runs OnBeforeSerialize first.
nlohmann::ordered_json toJson(SerializationStringBool& wrapper);
// Reads both lists, then runs OnAfterDeserialize; what it dropped goes to the reader's repairs.
void fromJson(const nlohmann::ordered_json& json, SerializationStringBool& wrapper, SaveJsonReader& reader,
              const std::string& where);
