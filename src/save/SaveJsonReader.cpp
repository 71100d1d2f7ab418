/*
 * Converts parsed JSON into plain values, recording a fault for what does not fit instead of
 * stopping. The value readers check the type and range and write their output only on success. The
 * readers that take a key look the member up, build its path for messages and pass it to a value
 * reader. Lists come in two forms: one closes the gap left by a bad entry, the other keeps the gap
 * so that two lists still line up.
 */
#include "save/SaveJsonReader.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

// An empty path stands for the top of the document, so a wrong root reads "the file: expected an
// object, found array".
void SaveJsonReader::fail(const std::string& where, const std::string& what) {
    faults_.push_back((where.empty() ? std::string("the file") : where) + ": " + what);
}

// A parent that is no object also gives nullptr, without a fault; callers that need one recorded
// use expectObject first. The pointer leads into the given object, so it holds only while that
// object lives unchanged.
const SaveJsonReader::Json* SaveJsonReader::member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string SaveJsonReader::path(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}

bool SaveJsonReader::expectObject(const Json& value, const std::string& where) {
    if (value.is_object()) return true;
    fail(where, std::string("expected an object, found ") + value.type_name());
    return false;
}

bool SaveJsonReader::expectArray(const Json& value, const std::string& where) {
    if (value.is_array()) return true;
    fail(where, std::string("expected an array, found ") + value.type_name());
    return false;
}

bool SaveJsonReader::readBool(const Json& value, bool& out, const std::string& where) {
    if (!value.is_boolean()) {
        fail(where, std::string("expected true or false, found ") + value.type_name());
        return false;
    }
    out = value.get<bool>();
    return true;
}

// Unsigned values are tested first because the library counts them as integers too. Read as
// signed, 18446744073709551615 would turn into -1 and pass the range check. 3000000000 is over the
// limit of 2147483647 and falls through to the range fault, while 3.0 is stored as a
// floating-point number and is refused as not whole.
bool SaveJsonReader::readInt(const Json& value, int& out, const std::string& where) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v <= std::uint64_t(hi)) {
            out = int(v);
            return true;
        }
    } else if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v >= lo && v <= hi) {
            out = int(v);
            return true;
        }
    } else {
        fail(where, std::string("expected a whole number, found ") + value.type_name());
        return false;
    }
    fail(where, "number " + value.dump() + " is out of range");
    return false;
}

// Whole numbers are accepted as well. The range is checked on the double, before narrowing,
// because converting a value beyond float's range is undefined: 1e39 is refused, as the largest
// float is about 3.4e38.
bool SaveJsonReader::readFloat(const Json& value, float& out, const std::string& where) {
    if (!value.is_number()) {
        fail(where, std::string("expected a number, found ") + value.type_name());
        return false;
    }
    double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) {
        fail(where, "number " + value.dump() + " is out of range");
        return false;
    }
    out = float(v);
    return true;
}

// Null counts as a successful read of "", unlike in the other value readers, where it is a fault.
// A null inside a list of strings therefore stays as an empty entry.
bool SaveJsonReader::readString(const Json& value, std::string& out, const std::string& where) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_string()) {
        fail(where, std::string("expected a string, found ") + value.type_name());
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// The result of the value reader can be ignored here and in the next two: on failure it has
// already recorded the fault and left `out` with its default.
void SaveJsonReader::readBool(const Json& object, const char* key, bool& out, const std::string& where) {
    if (const Json* v = member(object, key)) readBool(*v, out, path(where, key));
}

void SaveJsonReader::readInt(const Json& object, const char* key, int& out, const std::string& where) {
    if (const Json* v = member(object, key)) readInt(*v, out, path(where, key));
}

void SaveJsonReader::readFloat(const Json& object, const char* key, float& out, const std::string& where) {
    if (const Json* v = member(object, key)) readFloat(*v, out, path(where, key));
}

void SaveJsonReader::readString(const Json& object, const char* key, std::string& out,
                                const std::string& where) {
    // A missing key, null and "" all mean "not set".
    const Json* v = member(object, key);
    // The lookup gives nullptr for both missing and null, so the key is asked for again: a null
    // that is present clears the string, a missing key leaves the default.
    if (!v) {
        if (object.is_object() && object.contains(key)) out.clear();
        return;
    }
    readString(*v, out, path(where, key));
}

namespace {
// Entries are gathered in a local list that replaces `out` only at the end, so a member that is no
// array leaves the default in place, while an array with only bad entries gives an empty list. For
// whole numbers under "a", [1, "x", 3] yields 1, 3 and a fault at "a[1]"; the index is the place
// in the file, not in the result.
template <class T, class ReadOne>
void readList(SaveJsonReader& r, const SaveJsonReader::Json& object, const char* key, std::vector<T>& out,
              const std::string& where, ReadOne readOne) {
    const SaveJsonReader::Json* v = SaveJsonReader::member(object, key);
    if (!v) return;
    const std::string at = SaveJsonReader::path(where, key);
    if (!r.expectArray(*v, at)) return;
    std::vector<T> list;
    list.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        T item{};
        // A bad entry is dropped on its own; the others are kept.
        if (readOne((*v)[i], item, at + "[" + std::to_string(i) + "]")) list.push_back(std::move(item));
    }
    out = std::move(list);
}

// Keeps one slot per entry in the file: [1, "x", 3] read as whole numbers yields 1, nullopt, 3.
// MapSerialization::setPairs relies on these positions to leave out the whole pair; closing the
// gap would join later keys to the wrong values.
template <class T, class ReadOne>
std::vector<std::optional<T>> readEach(SaveJsonReader& r, const SaveJsonReader::Json& object, const char* key,
                                       const std::string& where, ReadOne readOne) {
    std::vector<std::optional<T>> list;
    const SaveJsonReader::Json* v = SaveJsonReader::member(object, key);
    // A missing member gives an empty list and no fault; the entries of its partner list then have
    // nothing to pair with and are counted as unpaired when the map is rebuilt.
    if (!v) return list;
    const std::string at = SaveJsonReader::path(where, key);
    if (!r.expectArray(*v, at)) return list;
    list.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        T item{};
        if (readOne((*v)[i], item, at + "[" + std::to_string(i) + "]")) list.emplace_back(std::move(item));
        else list.emplace_back(std::nullopt);
    }
    return list;
}
} // namespace

std::vector<std::optional<int>> SaveJsonReader::readEachInt(const Json& object, const char* key,
                                                            const std::string& where) {
    return readEach<int>(*this, object, key, where,
                         [this](const Json& j, int& o, const std::string& w) { return readInt(j, o, w); });
}

std::vector<std::optional<bool>> SaveJsonReader::readEachBool(const Json& object, const char* key,
                                                              const std::string& where) {
    return readEach<bool>(*this, object, key, where,
                          [this](const Json& j, bool& o, const std::string& w) { return readBool(j, o, w); });
}

// Since null reads as "", a null key or value here still forms a pair instead of leaving a gap.
std::vector<std::optional<std::string>> SaveJsonReader::readEachString(const Json& object, const char* key,
                                                                       const std::string& where) {
    return readEach<std::string>(*this, object, key, where, [this](const Json& j, std::string& o,
                                                                   const std::string& w) { return readString(j, o, w); });
}

void SaveJsonReader::readIntList(const Json& object, const char* key, std::vector<int>& out,
                                 const std::string& where) {
    readList(*this, object, key, out, where,
             [this](const Json& j, int& o, const std::string& w) { return readInt(j, o, w); });
}

// Follows the same rules as readList: [true, 0, false] yields true, false and a fault at entry 1,
// because numbers are not taken as booleans.
void SaveJsonReader::readBoolList(const Json& object, const char* key, std::vector<bool>& out,
                                  const std::string& where) {
    const Json* v = member(object, key);
    if (!v) return;
    const std::string at = path(where, key);
    if (!expectArray(*v, at)) return;
    std::vector<bool> list;
    list.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        bool item = false;
        if (readBool((*v)[i], item, at + "[" + std::to_string(i) + "]")) list.push_back(item);
    }
    out = std::move(list);
}

void SaveJsonReader::readStringList(const Json& object, const char* key, std::vector<std::string>& out,
                                    const std::string& where) {
    readList(*this, object, key, out, where,
             [this](const Json& j, std::string& o, const std::string& w) { return readString(j, o, w); });
}
