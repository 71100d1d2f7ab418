// The player's options, kept in the save record under "option". The settings screen
// changes them; sound, vibration, auto-cross, developer mode, level group, the night
// overlay, the text size and the state colours read them. A file written before the
// last two existed reads them with their defaults; a game older than a file skips the
// keys it does not know.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

class SaveJsonReader;

inline constexpr int kTextSizeNormal = 0;
inline constexpr int kTextSizeLarge = 1;

class TavoroUserOption {
  public:
    bool enable_audio = true;        // sound on
    bool enable_vibration = true;    // vibration on
    bool enable_auto_fix = true;     // the empty cells of a completed line are crossed automatically
    bool enable_dev_mode = false;    // events only logged locally, reward video and hint coin check skipped
    int level_group = 0;             // level group chosen in the settings
    float night_mode = 0.0f;         // darkness of the night overlay, 0 to 1
    // kTextSizeNormal or kTextSizeLarge, for clue numbers and body texts. Any other value
    // (a size of a newer game) draws as normal text and is written back as it was read.
    int text_size = kTextSizeNormal;
    bool enable_safe_palette = false; // the board tells its states by blue and orange, never red and green

    bool largeText() const { return text_size == kTextSizeLarge; }
    bool operator==(const TavoroUserOption&) const = default;
};

// --- JSON (keys in the order of the fields above) ---
nlohmann::ordered_json toJson(const TavoroUserOption& option);
// Reads the members that are present; a wrong type is a fault in `reader`.
void fromJson(const nlohmann::ordered_json& json, TavoroUserOption& option, SaveJsonReader& reader,
              const std::string& where);
