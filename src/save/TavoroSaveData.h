// Everything the game remembers between runs: one record per run, held by
// TavoroSaveManager and written whole to "savedata.json" on every save. The fields
// are in the order of the keys in the file. The three maps are not written
// themselves; each travels through its wrapper (the *_serialization fields), which
// OnBeforeSerialize fills just before writing and OnAfterDeserialize empties into
// the maps just after reading. A string that was never set is "".
#pragma once

#include "board/TavoroProgressData.h"
#include "save/SerializationIntBool.h"
#include "save/SerializationProgress.h"
#include "save/SerializationStringBool.h"
#include "save/TavoroUserOption.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

class SaveJsonReader;

class TavoroSaveData {
  public:
    TavoroUserOption option;                    // the player's options
    bool is_first_time = true;                  // no start has yet completed the first-run branch
    std::string first_time_utc;                 // UTC "yyyy/MM/dd HH:mm:ss" of the first start
    std::string solved_all_time_utc;            // UTC time the last catalogue level was first seen solved
    std::string past_daily_rewarded_day;        // local "yyyy/MM/dd" of the last daily-bonus offer
    std::string ground_open_day;                // local "yyyy/MM/dd 00:00:00" the daily bonus counts from
    std::string shown_buyable_badge_time;       // UTC time the buyable-artwork badge was last dismissed
    bool has_opened_museum = false;             // the museum has been opened at least once
    int open_count = 0;                         // starts, never above 63
    SerializationIntBool solved_level_serialization;        // written form of solved_level
    SerializationProgress progress_data_serialization;      // written form of progress_data
    SerializationStringBool purchased_level_serialization;  // written form of purchased_level
    std::map<int, bool> solved_level;                       // stage numbers solved at least once (always true)
    std::map<int, TavoroProgressData> progress_data;        // partial solutions by stage number
    std::map<std::string, bool> purchased_level;            // by picture name: true = owned, false = solved only
    std::vector<int> solved_log;                // stage numbers of the last solves, oldest first, at most 100
    int solved_count = 0;                       // solves, repeats included
    int solved_bonus_count = 0;                 // kept in the file; nothing changes or reads it
    std::array<std::string, 3> museum_put;      // picture names on the museum's three walls; "" = empty wall
    int current_random_level = 0;               // stage random mode serves next; 0 = none chosen
    int coin = 200;                             // the coin balance
    int count_reward_watch = 0;                 // rewarded videos watched to their reward
    int count_reward_tap = 0;                   // rewarded videos started
    int count_inter_watch = 0;                  // interstitials closed
    int ad_score = 0;                           // last ad score (interstitials + 2 x rewarded)
    bool remoteconfig_intitialized = false;     // the remote auto-cross default has been applied once

    // Just before writing: wraps each map in a new wrapper.
    void OnBeforeSerialize();
    // Just after reading: takes the three maps from their wrappers.
    void OnAfterDeserialize();

    // Same persisted content: every field but the wrappers, progress compared by
    // level, lives and marks.
    bool operator==(const TavoroSaveData& other) const;
};

// --- JSON ---
// Runs the hooks before writing (record, then each wrapper, then each progress record)
// and returns the record's object, keys in field order without the three maps.
nlohmann::ordered_json toJson(TavoroSaveData& data);
// Reads the members that are present into `data` (missing ones keep their defaults,
// unknown ones are ignored) and runs the hooks after reading (each progress record,
// each wrapper, then the record). A fault is recorded in `reader`; `data` is then
// only partly read and must not be used.
void fromJson(const nlohmann::ordered_json& json, TavoroSaveData& data, SaveJsonReader& reader);
