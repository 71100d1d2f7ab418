/*
 * Moves the whole save record between its C++ fields and one JSON object. Plain fields are copied
 * straight across, while the three maps pass through their wrappers: writing fills the wrappers
 * before any member is written, and reading empties them into the maps as its last step. Reading
 * also brings the record within its limits, with exactly three museum walls and no negative
 * balance, noting each change in the reader. Equality looks at the live fields and maps, not at
 * the wrappers.
 */
#include "save/TavoroSaveData.h"

#include "save/SaveJsonReader.h"
#include "save/SaveJsonWriter.h"

#include <nlohmann/json.hpp>

void TavoroSaveData::OnBeforeSerialize() {
    // Each wrapper is built anew from its map, so nothing from an earlier load or save can linger
    // in it.
    solved_level_serialization = SerializationIntBool(solved_level);
    purchased_level_serialization = SerializationStringBool(purchased_level);
    progress_data_serialization = SerializationProgress(progress_data);
}

// Replaces all three maps outright, so entries they held before do not survive. Each wrapper's own
// OnAfterDeserialize has to run first, because that is what builds the dictionary taken here.
void TavoroSaveData::OnAfterDeserialize() {
    solved_level = solved_level_serialization.TakeDictionary();
    progress_data = progress_data_serialization.TakeDictionary();
    purchased_level = purchased_level_serialization.TakeDictionary();
}

namespace {
bool sameProgress(const std::map<int, TavoroProgressData>& a, const std::map<int, TavoroProgressData>& b) {
    // Equal sizes let the loop below check only ia against its end; with fewer entries in b, ib
    // would run past its last one.
    if (a.size() != b.size()) return false;
    // Both maps iterate in ascending key order, so walking them in step compares like with like:
    // keys {3, 7} against {3, 8} differ at the second step.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first) return false;
        const TavoroProgressData& x = ia->second;
        const TavoroProgressData& y = ib->second;
        // Only level, lives and grid count; the flattened copy and its sizes are derived from the
        // grid and may be out of date.
        if (x.level_no != y.level_no || x.n_heart != y.n_heart || !(x.field == y.field)) return false;
    }
    return true;
}
} // namespace

// A new persisted field has to be added here as well as in toJson and fromJson, or two records
// that differ in it compare equal.
bool TavoroSaveData::operator==(const TavoroSaveData& o) const {
    return option == o.option && is_first_time == o.is_first_time && first_time_utc == o.first_time_utc &&
           solved_all_time_utc == o.solved_all_time_utc && past_daily_rewarded_day == o.past_daily_rewarded_day &&
           ground_open_day == o.ground_open_day && shown_buyable_badge_time == o.shown_buyable_badge_time &&
           has_opened_museum == o.has_opened_museum && open_count == o.open_count &&
           solved_level == o.solved_level && sameProgress(progress_data, o.progress_data) &&
           purchased_level == o.purchased_level && solved_log == o.solved_log && solved_count == o.solved_count &&
           solved_bonus_count == o.solved_bonus_count && museum_put == o.museum_put &&
           current_random_level == o.current_random_level && coin == o.coin &&
           count_reward_watch == o.count_reward_watch && count_reward_tap == o.count_reward_tap &&
           count_inter_watch == o.count_inter_watch && ad_score == o.ad_score &&
           remoteconfig_intitialized == o.remoteconfig_intitialized;
}

nlohmann::ordered_json toJson(TavoroSaveData& d) {
    // Has to come before the wrappers are written below; otherwise changes made to the maps since
    // the last load would be missing from the file.
    d.OnBeforeSerialize();
    // 23 is the number of members set below. An ordered_json object keeps insertion order, so the
    // order of these lines is the order in the file.
    nlohmann::ordered_json j = objectWithRoom(23);
    j["option"] = toJson(d.option);
    j["is_first_time"] = d.is_first_time;
    j["first_time_utc"] = d.first_time_utc;
    j["solved_all_time_utc"] = d.solved_all_time_utc;
    j["past_daily_rewarded_day"] = d.past_daily_rewarded_day;
    j["ground_open_day"] = d.ground_open_day;
    j["shown_buyable_badge_time"] = d.shown_buyable_badge_time;
    j["has_opened_museum"] = d.has_opened_museum;
    j["open_count"] = d.open_count;
    j["solved_level_serialization"] = toJson(d.solved_level_serialization);
    j["progress_data_serialization"] = toJson(d.progress_data_serialization);
    j["purchased_level_serialization"] = toJson(d.purchased_level_serialization);
    j["solved_log"] = d.solved_log;
    j["solved_count"] = d.solved_count;
    j["solved_bonus_count"] = d.solved_bonus_count;
    j["museum_put"] = d.museum_put;
    j["current_random_level"] = d.current_random_level;
    j["coin"] = d.coin;
    j["count_reward_watch"] = d.count_reward_watch;
    j["count_reward_tap"] = d.count_reward_tap;
    j["count_inter_watch"] = d.count_inter_watch;
    j["ad_score"] = d.ad_score;
    j["remoteconfig_intitialized"] = d.remoteconfig_intitialized;
    return j;
}

void fromJson(const nlohmann::ordered_json& j, TavoroSaveData& d, SaveJsonReader& r) {
    // Returning here also skips the final hook, so the record keeps everything it held.
    if (!r.expectObject(j, "")) return;
    const std::string top;
    if (const auto* v = SaveJsonReader::member(j, "option")) fromJson(*v, d.option, r, "option");
    r.readBool(j, "is_first_time", d.is_first_time, top);
    r.readString(j, "first_time_utc", d.first_time_utc, top);
    r.readString(j, "solved_all_time_utc", d.solved_all_time_utc, top);
    r.readString(j, "past_daily_rewarded_day", d.past_daily_rewarded_day, top);
    r.readString(j, "ground_open_day", d.ground_open_day, top);
    r.readString(j, "shown_buyable_badge_time", d.shown_buyable_badge_time, top);
    r.readBool(j, "has_opened_museum", d.has_opened_museum, top);
    r.readInt(j, "open_count", d.open_count, top);
    // A missing wrapper member leaves the wrapper as it was, so for a new record the final hook
    // yields an empty map.
    if (const auto* v = SaveJsonReader::member(j, "solved_level_serialization"))
        fromJson(*v, d.solved_level_serialization, r, "solved_level_serialization");
    if (const auto* v = SaveJsonReader::member(j, "progress_data_serialization"))
        fromJson(*v, d.progress_data_serialization, r, "progress_data_serialization");
    if (const auto* v = SaveJsonReader::member(j, "purchased_level_serialization"))
        fromJson(*v, d.purchased_level_serialization, r, "purchased_level_serialization");
    r.readIntList(j, "solved_log", d.solved_log, top);
    r.readInt(j, "solved_count", d.solved_count, top);
    r.readInt(j, "solved_bonus_count", d.solved_bonus_count, top);
    // Checking for the member first keeps an older file without it from being faulted for having 0
    // walls.
    if (SaveJsonReader::member(j, "museum_put")) {
        // Always three walls: the museum indexes them 0 to 2. A wall that cannot be read
        // is empty; missing walls are empty and walls past the third are dropped.
        auto walls = r.readEachString(j, "museum_put", top);
        // The count is judged only when the value is a list; for another type, a message about the
        // number of walls would mislead.
        if (SaveJsonReader::member(j, "museum_put")->is_array() && walls.size() != d.museum_put.size())
            r.fail("museum_put", "expected 3 walls, found " + std::to_string(walls.size()) +
                                     (walls.size() > 3 ? "; the walls after the third are dropped"
                                                       : "; the missing walls are empty"));
        // The loop runs over the fixed array, not the list read, so each wall is assigned. With
        // two names read, i = 2 fails the size test before walls[2] is touched, and the third wall
        // becomes empty.
        for (size_t i = 0; i < d.museum_put.size(); ++i)
            d.museum_put[i] = i < walls.size() && walls[i] ? *walls[i] : std::string();
    }
    r.readInt(j, "current_random_level", d.current_random_level, top);
    r.readInt(j, "coin", d.coin, top);
    r.readInt(j, "count_reward_watch", d.count_reward_watch, top);
    r.readInt(j, "count_reward_tap", d.count_reward_tap, top);
    r.readInt(j, "count_inter_watch", d.count_inter_watch, top);
    r.readInt(j, "ad_score", d.ad_score, top);
    r.readBool(j, "remoteconfig_intitialized", d.remoteconfig_intitialized, top);
    // Counters are never negative; a negative one (a hand-edited file) counts from 0.
    for (auto [key, field] : {std::pair{"open_count", &d.open_count}, std::pair{"solved_count", &d.solved_count},
                              std::pair{"coin", &d.coin}}) {
        if (*field >= 0) continue;
        // Noted before the field is overwritten, so the message carries the old value: a coin of
        // -5 gives "coin: -5 is negative; set to 0".
        r.noteRepair(std::string(key) + ": " + std::to_string(*field) + " is negative; set to 0");
        *field = 0;
    }
    // Runs even when the reader holds faults. Up to here only the wrappers have received the
    // file's entries; without this call the maps would not change.
    d.OnAfterDeserialize();
}
