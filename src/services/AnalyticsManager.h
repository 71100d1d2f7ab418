// The game's one gateway to analytics, remote configuration, push messaging and the
// review prompt. Static; every call is made on the main thread. Remote-config
// results come back on the service's thread; their one write into the save record
// is posted to the main thread.
#pragma once

#include "platform/engine/Routine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Messaging.h"
#include "platform/services/RemoteConfig.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class AnalyticsManager {
  public:
    // --- Start-up and remote configuration ---
    // Enables collection, connects the save's "coin" property, registers the nine
    // defaults and, once the service has them, runs UpdateRemoteConfig. Called twice
    // at start; each call repeats everything.
    static void Init();
    static bool IsReady();                                          // the service's ready flag
    static platform::RemoteConfigValue GetRemoteValue(std::string_view name);
    // Logs "RC fetch start" and fetches (cache lifetime 0); a good fetch is activated,
    // "ab_name" copied to its user property, and "auto_x" applied once per installation.
    static void UpdateRemoteConfig();
    static std::vector<platform::RemoteDefault> DefaultTable();     // the registered defaults, in order

    // --- Events ---
    static void SendLog(std::string_view name);                     // event with "value" = 1
    static void SendLogText(std::string_view eventName, std::string_view paramName, std::string_view value);
    static void SendScreenView(std::string_view screenName);        // the body of TavoroGame::SetScreenName
    static void SetUserProperty(std::string_view name, std::string_view value);   // sent in every run
    // Sent as given in every run, bypassing the development-run and developer-mode rules ("ad_impression").
    static void SendEvent(std::string_view name, std::span<const platform::AnalyticsParameter> parameters);
    static bool IsDevelopmentRun();

    // --- Push messaging ---
    static void SetupMessaging();
    static void OnTokenReceived(const void* sender, const std::string& token);
    static void OnMessageReceived(const void* sender, const platform::PushMessage& message);

    // --- Review ---
    // A routine for the caller's component: requests a review flow, then launches it
    // and waits until it finishes. An error in the request ends it quietly.
    static platform::Routine ShowAndroidReview();

  private:
    static void ApplyActivatedValues();   // main thread, after each activation
};
