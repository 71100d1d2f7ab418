// The player's options, kept in the save record under "option". The settings screen
// changes them; sound, vibration, auto-cross, developer mode, level group and the
// night overlay read them.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

class SaveJsonReader;

class TavoroUserOption {
  public:
    bool enable_audio = true;        // sound on
    bool enable_vibration = true;    // vibration on
    bool enable_auto_fix = true;     // the empty cells of a completed line are crossed automatically
    bool enable_dev_mode = false;    // events only logged locally, reward video and hint coin check skipped
    int level_group = 0;             // level group chosen in the settings
    float night_mode = 0.0f;         // darkness of the night overlay, 0 to 1

    bool operator==(const TavoroUserOption&) const = default;
};

// --- JSON (keys in the order of the fields above) ---
nlohmann::ordered_json toJson(const TavoroUserOption& option);
// Reads the members that are present; a wrong type is a fault in `reader`.
void fromJson(const nlohmann::ordered_json& json, TavoroUserOption& option, SaveJsonReader& reader,
              const std::string& where);
