// Small helpers for building the save file's JSON quickly.
#pragma once

#include <nlohmann/json.hpp>

// An empty object with room for `members` keys. The ordered object is a vector of
// (const key, value) pairs, which it copies (not moves) when it grows; without the
// room, each growth would copy every member written so far, subtrees included.
inline nlohmann::ordered_json objectWithRoom(std::size_t members) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j.get_ref<nlohmann::ordered_json::object_t&>().reserve(members);
    return j;
}
