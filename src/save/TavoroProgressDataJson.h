// The save file's form of one level's progress: {"level_no", "n_heart", "_width",
// "_height", "_field"} in that order. The grid itself is never written; it is
// flattened just before writing and rebuilt just after reading.
#pragma once

#include "board/TavoroProgressData.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class SaveJsonReader;

// Flattens the record, then writes its five persisted fields.
nlohmann::ordered_json toJson(TavoroProgressData& progress);
// Reads the five fields, then rebuilds the grid; flat data that does not describe a
// grid of marks (wrong count, a value that is no mark) is a fault in `reader`, and
// false says the record is to be dropped. Lives outside 0 to 3 are clamped (a repair).
bool fromJson(const nlohmann::ordered_json& json, TavoroProgressData& progress, SaveJsonReader& reader,
              const std::string& where);
