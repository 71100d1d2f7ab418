// Strict reading of the save file's JSON into the save records. A member that is
// missing or null keeps the record's default; a member of the wrong type, or a
// number that does not fit its field, makes the whole file unreadable, and the
// first such fault is kept with the path of the member ("option.night_mode:
// expected a number"). Repairs that keep the file readable but drop data (a key
// twice in one map, lists of unequal length) are noted separately.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

class SaveJsonReader {
  public:
    using Json = nlohmann::ordered_json;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }            // first fault, "" when none
    const std::vector<std::string>& repairs() const { return repairs_; }

    // Records a fault at `where` (only the first one is kept).
    void fail(const std::string& where, const std::string& what);
    // Records a repair that lost data.
    void noteRepair(std::string what) { repairs_.push_back(std::move(what)); }

    // The member `key` of `object`, or nullptr when it is missing or null.
    static const Json* member(const Json& object, const char* key);
    // True when `value` is an object; otherwise a fault at `where`.
    bool expectObject(const Json& value, const std::string& where);
    bool expectArray(const Json& value, const std::string& where);

    // --- Values (each returns false after recording a fault) ---
    bool readBool(const Json& value, bool& out, const std::string& where);
    bool readInt(const Json& value, int& out, const std::string& where);
    bool readFloat(const Json& value, float& out, const std::string& where);
    bool readString(const Json& value, std::string& out, const std::string& where); // null -> ""

    // --- Members of an object (missing or null: `out` stays as it is) ---
    void readBool(const Json& object, const char* key, bool& out, const std::string& where);
    void readInt(const Json& object, const char* key, int& out, const std::string& where);
    void readFloat(const Json& object, const char* key, float& out, const std::string& where);
    void readString(const Json& object, const char* key, std::string& out, const std::string& where);
    void readIntList(const Json& object, const char* key, std::vector<int>& out, const std::string& where);
    void readBoolList(const Json& object, const char* key, std::vector<bool>& out, const std::string& where);
    void readStringList(const Json& object, const char* key, std::vector<std::string>& out,
                        const std::string& where);

    // "where.key", or "key" at the top.
    static std::string path(const std::string& where, const std::string& key);

  private:
    std::string error_;
    std::vector<std::string> repairs_;
};
