// Reading of the save file's JSON into the save records, entry by entry. A member
// that is missing or null keeps the record's default. A member of the wrong type, or
// a number that does not fit its field, is dropped on its own (the field keeps its
// default, a list loses that one entry, a map loses that pair) and the fault is kept
// with the path of the member ("option.night_mode: expected a number"); the rest of
// the record loads. Repairs that keep a value but change it (a key twice in one map,
// lists of unequal length, a number brought into its range) are noted separately.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class SaveJsonReader {
  public:
    using Json = nlohmann::ordered_json;

    bool ok() const { return faults_.empty(); }
    std::string error() const { return faults_.empty() ? std::string() : faults_.front(); } // first fault
    const std::vector<std::string>& faults() const { return faults_; }  // every dropped entry, in file order
    const std::vector<std::string>& repairs() const { return repairs_; }

    // Records a fault at `where`: the entry there is dropped.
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

    // --- Lists whose entries pair up with another list's (map wrappers) ---
    // Each entry, or nullopt where it could not be read (the fault is recorded); an
    // empty list when the member is missing, null or no array.
    std::vector<std::optional<int>> readEachInt(const Json& object, const char* key, const std::string& where);
    std::vector<std::optional<bool>> readEachBool(const Json& object, const char* key, const std::string& where);
    std::vector<std::optional<std::string>> readEachString(const Json& object, const char* key,
                                                           const std::string& where);

    // "where.key", or "key" at the top.
    static std::string path(const std::string& where, const std::string& key);

  private:
    std::vector<std::string> faults_;
    std::vector<std::string> repairs_;
};
