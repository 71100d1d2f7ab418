/*
 * Passes the game's events, user properties and remote settings to the platform services. Init
 * starts a chain: the defaults are registered, then come a fetch, an activation and finally
 * ApplyActivatedValues. Callbacks on the service's thread post to the main-thread queue whatever
 * starts the fetch or touches the save record. Each report first asks eventOutcome, which decides
 * from the channel, the development-run setting and the save's developer mode whether it is sent,
 * logged locally or dropped.
 */
#include "services/AnalyticsManager.h"

#include "platform/services/Services.h"
#include "services/EventSendRules.h"
#include "save/TavoroSaveManager.h"

using platform::AnalyticsParameter;
using platform::FetchStatus;
using platform::RemoteDefault;
using platform::Services;

namespace {
// Read from the record on each call, so a change of the option takes effect with the next event.
bool devMode() { return TavoroSaveManager::SaveData().option.enable_dev_mode; }
} // namespace

std::vector<RemoteDefault> AnalyticsManager::DefaultTable() {
    return {
        RemoteDefault::integer("interstitial_interval", 60),
        RemoteDefault::string("ab_name", "default"),
        RemoteDefault::integer("hide_dummy", 0),
        RemoteDefault::integer("background", 1),
        RemoteDefault::integer("auto_x", 1),
        RemoteDefault::integer("first_interstitial_timing", 0),
        RemoteDefault::integer("delay_enabled", 1),
        RemoteDefault::integer("level_group", 0),
        RemoteDefault::integer("bonus_enabled", 0),
    };
}

void AnalyticsManager::Init() {
    Services::analytics().setCollectionEnabled(true);
    // every save reports the coin balance as the user property "coin"
    TavoroSaveManager::SetUserPropertySink(
        [](const std::string& name, const std::string& value) { SetUserProperty(name, value); });
    // Looked up here so that the completion handler uses only the captured pointer; the queue has
    // to outlive the request.
    auto* queue = &Services::mainThread();
    // the hand-over completes on the service's thread; the fetch is started from the main thread
    Services::remoteConfig().setDefaults(DefaultTable(), [queue] { queue->post([] { UpdateRemoteConfig(); }); });
}

bool AnalyticsManager::IsReady() { return Services::analytics().isReady(); }

platform::RemoteConfigValue AnalyticsManager::GetRemoteValue(std::string_view name) {
    return Services::remoteConfig().getValue(name);
}

void AnalyticsManager::UpdateRemoteConfig() {
    // All three are looked up before the request and captured as pointers, so the callback makes
    // no lookup from the service's thread. They have to outlive the fetch.
    auto* log = &Services::log();
    auto* queue = &Services::mainThread();
    auto* rc = &Services::remoteConfig();
    log->info("RC fetch start");
    rc->fetch(0, [log, queue, rc](FetchStatus status) {
        // on the service's thread: only logging and activating happen here
        if (status != FetchStatus::Success) {
            // The chain ends here without ApplyActivatedValues, so an installation that has not
            // yet taken "auto_x" can still take it after a later fetch.
            log->warning("Erorr On Remote COnfig Fetch");
            return;
        }
        // The activation's own result is ignored: the values are applied after either answer.
        rc->activate([queue](bool) { queue->post([] { ApplyActivatedValues(); }); });
    });
}

void AnalyticsManager::ApplyActivatedValues() {
    std::string abName = GetRemoteValue("ab_name").stringValue();
    SetUserProperty("ab_name", abName);
    Services::log().info("ab_name=" + abName);
    auto& record = TavoroSaveManager::SaveData();
    // "auto_x" decides the auto-cross option once per installation; later server
    // changes never overwrite the player's own choice
    if (record.remoteconfig_intitialized) return;
    // Any non-zero number switches the option on.
    record.option.enable_auto_fix = GetRemoteValue("auto_x").longValue() != 0;
    // Set before Save so that the flag and the option are stored together; without the flag, the
    // next activation would set the option again.
    record.remoteconfig_intitialized = true;
    TavoroSaveManager::Save();
}

bool AnalyticsManager::IsDevelopmentRun() { return Services::settings().devRun; }

void AnalyticsManager::SendLog(std::string_view name) {
    switch (eventOutcome(EventChannel::SendLog, IsDevelopmentRun(), devMode())) {
    case EventOutcome::LogOnly: Services::log().info("send log: " + std::string(name)); break;
    case EventOutcome::Send: {
        // The span passed below points at this local, which lives only until the end of the block.
        AnalyticsParameter p{"value", std::int64_t(1)};
        Services::analytics().logEvent(name, {&p, 1});
        break;
    }
    // eventOutcome never gives Drop for this channel, nor for SendLogText; the case completes the
    // switch.
    case EventOutcome::Drop: break;
    }
}

void AnalyticsManager::SendLogText(std::string_view eventName, std::string_view paramName, std::string_view value) {
    switch (eventOutcome(EventChannel::SendLogText, IsDevelopmentRun(), devMode())) {
    case EventOutcome::LogOnly:
        Services::log().info("send log: " + std::string(eventName) + " > " + std::string(paramName) + ":" +
                             std::string(value));
        break;
    case EventOutcome::Send: {
        AnalyticsParameter p{std::string(paramName), std::string(value)};
        Services::analytics().logEvent(eventName, {&p, 1});
        break;
    }
    case EventOutcome::Drop: break;
    }
}

void AnalyticsManager::SendScreenView(std::string_view screenName) {
    // Anything but Send ends quietly here: unlike the two methods above, a screen view that is
    // held back leaves no line in the log.
    if (eventOutcome(EventChannel::ScreenName, IsDevelopmentRun(), devMode()) != EventOutcome::Send) return;
    AnalyticsParameter p{"ParameterScreenName", std::string(screenName)};
    Services::analytics().logEvent(platform::kScreenViewEvent, {&p, 1});
}

// eventOutcome answers Send for this channel whatever the run or mode; asking it anyway keeps the
// decision in one place.
void AnalyticsManager::SetUserProperty(std::string_view name, std::string_view value) {
    if (eventOutcome(EventChannel::UserProperty, IsDevelopmentRun(), devMode()) == EventOutcome::Send)
        Services::analytics().setUserProperty(name, value);
}

// The name is not checked: whatever is passed here is judged as a paid impression, so an ordinary
// event sent this way would also leave a development run.
void AnalyticsManager::SendEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (eventOutcome(EventChannel::AdImpression, IsDevelopmentRun(), devMode()) == EventOutcome::Send)
        Services::analytics().logEvent(name, parameters);
}

void AnalyticsManager::SetupMessaging() {
    // Both handlers are static members, so the subscription depends on no object's lifetime.
    Services::messaging().subscribe(&AnalyticsManager::OnTokenReceived, &AnalyticsManager::OnMessageReceived);
}

void AnalyticsManager::OnTokenReceived(const void*, const std::string&) {
    // the token identifies the device to the push service: it stays out of the log
    Services::log().info("Received Registration Token: ");
}

void AnalyticsManager::OnMessageReceived(const void*, const platform::PushMessage& message) {
    // Only the sender is written, not the message's content.
    Services::log().info("Received a new message from: " + message.from);
}
