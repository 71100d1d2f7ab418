// The fields of the save record that the event log and the ad manager read and
// write, and the way to save the record. The save manager connects its record here
// (connect), so the services never hold a copy of a field across frames. Until it
// does, the fields live in a record of this class's own that is not written to disk.
#pragma once

#include <functional>

struct ServicesSaveFields {
    bool* remoteconfig_intitialized;
    bool* enable_auto_fix;       // option.enable_auto_fix
    bool* enable_dev_mode;       // option.enable_dev_mode
    int* count_reward_watch;
    int* count_reward_tap;
    int* count_inter_watch;
    int* ad_score;
};

class ServicesSave {
  public:
    static ServicesSaveFields record();      // the record of this run
    static void save();                      // writes the whole record (main thread only)
    static void connect(std::function<ServicesSaveFields()> record, std::function<void()> save);
    static void reset();                     // back to the own, unsaved record with its defaults
};
