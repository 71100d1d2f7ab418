/*
 * Gives the services pointers into the save record: the connected provider's when there is one,
 * otherwise those of a built-in record. The provider is asked on every call.
 */
#include "services/ServicesSave.h"

namespace {

struct OwnRecord {
    bool remoteconfig_intitialized = false;
    bool enable_auto_fix = true;
    bool enable_dev_mode = false;
    int count_reward_watch = 0, count_reward_tap = 0, count_inter_watch = 0, ad_score = 0;
};

struct Link {
    OwnRecord own;
    std::function<ServicesSaveFields()> record;
    std::function<void()> save;
};

Link& link() {
    static Link l;
    return l;
}

} // namespace

ServicesSaveFields ServicesSave::record() {
    auto& l = link();
    if (l.record) return l.record();
    auto& o = l.own;
    // Filled by position, so the order must match ServicesSaveFields; two swapped pointers of the
    // same type would still compile.
    return {&o.remoteconfig_intitialized, &o.enable_auto_fix,   &o.enable_dev_mode, &o.count_reward_watch,
            &o.count_reward_tap,          &o.count_inter_watch, &o.ad_score};
}

void ServicesSave::save() {
    if (auto& s = link().save) s();
}

void ServicesSave::connect(std::function<ServicesSaveFields()> record, std::function<void()> save) {
    link().record = std::move(record);
    link().save = std::move(save);
}

// Assigns over the static, so earlier pointers into the built-in record stay valid and now read
// the defaults.
void ServicesSave::reset() { link() = Link{}; }
