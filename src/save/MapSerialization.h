// The shape shared by the save record's map wrappers: a map that JSON cannot hold
// directly, carried through the file as two parallel lists, keys[i] with values[i].
// Just before writing, the lists are filled from the map in its own (sorted) order;
// just after reading, the map is rebuilt from the pairs and the lists are emptied.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// What rebuilding a map had to drop.
struct MapRebuildReport {
    int duplicateKeys = 0;    // pairs whose key came earlier (the first pair wins)
    int unpairedEntries = 0;  // entries of the longer list without a partner
    bool lostData() const { return duplicateKeys > 0 || unpairedEntries > 0; }
};

template <class K, class V> class MapSerialization {
  public:
    using Map = std::map<K, V>;

    MapSerialization() = default;
    explicit MapSerialization(Map map) : target(std::move(map)) {}

    const Map& ToDictionary() const { return target; }
    Map TakeDictionary() { return std::move(target); }    // the map, leaving this one empty

    // Just before writing: keys and values from the map, index by index.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(target.size());
        values.reserve(target.size());
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // Just after reading: the map from the pairs keys[i], values[i] up to the shorter
    // list; a key seen before keeps its first value. Both lists are emptied.
    MapRebuildReport OnAfterDeserialize() {
        MapRebuildReport report;
        const size_t n = std::min(keys.size(), values.size());
        report.unpairedEntries = int(std::max(keys.size(), values.size()) - n);
        target.clear();
        for (size_t i = 0; i < n; ++i) {
            if (!target.emplace(keys[i], takeValue(i)).second) ++report.duplicateKeys;
        }
        keys.clear();
        values.clear();
        return report;
    }

    // Just after reading entry by entry: keys and values from the lists read, leaving
    // out every pair in which either side could not be read (nullopt), so the others
    // still pair up index by index. Returns "pair 2 (key 7)"-style names of those left out.
    std::vector<std::string> setPairs(std::vector<std::optional<K>> readKeys, std::vector<std::optional<V>> readValues) {
        std::vector<std::string> leftOut;
        keys.clear();
        values.clear();
        const size_t n = std::min(readKeys.size(), readValues.size());
        for (size_t i = 0; i < n; ++i) {
            if (readKeys[i] && readValues[i]) {
                keys.push_back(std::move(*readKeys[i]));
                values.push_back(std::move(*readValues[i]));
            } else {
                leftOut.push_back("pair " + std::to_string(i) +
                                  (readKeys[i] ? " (key " + keyText(*readKeys[i]) + ")" : std::string()));
            }
        }
        // Surplus entries stay, so that rebuilding counts them as unpaired.
        for (size_t i = n; i < readKeys.size(); ++i)
            if (readKeys[i]) keys.push_back(std::move(*readKeys[i]));
        for (size_t i = n; i < readValues.size(); ++i)
            if (readValues[i]) values.push_back(std::move(*readValues[i]));
        return leftOut;
    }

    std::vector<K> keys;
    std::vector<V> values;
    Map target;   // not written

  private:
    static std::string keyText(const K& k) {
        if constexpr (std::is_same_v<K, std::string>) return "\"" + k + "\"";
        else return std::to_string(k);
    }
    V takeValue(size_t i) {
        if constexpr (std::is_same_v<V, bool>) return values[i];
        else return std::move(values[i]);
    }
};

// "solved_level_serialization: 1 key(s) given twice, first pair kept" for a rebuild that dropped pairs.
// "solved_level_serialization: pair 2 (key 7) left out: a side of it could not be read".
inline std::string describeLeftOut(const std::string& where, const std::vector<std::string>& leftOut) {
    std::string text = where + ":";
    for (size_t i = 0; i < leftOut.size(); ++i) text += (i ? ", " : " ") + leftOut[i];
    return text + " left out: a side of it could not be read";
}

inline std::string describeRebuild(const std::string& where, const MapRebuildReport& r) {
    std::string text = where + ":";
    if (r.duplicateKeys > 0) text += " " + std::to_string(r.duplicateKeys) + " key(s) given twice, first pair kept;";
    if (r.unpairedEntries > 0)
        text += " " + std::to_string(r.unpairedEntries) + " entr(ies) without a partner dropped;";
    text.pop_back();
    return text;
}
