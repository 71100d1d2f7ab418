// The game's gateway to the install-attribution service: the controller connects it
// at start and on every resume, and sends the solve milestones through it. Static.
// The API key is the "attribution_api_key" setting, read when the class is first
// used; it is handed to the service only and never written to a log.
#pragma once

#include <optional>
#include <string>

class AttributionManager {
  public:
    AttributionManager() = delete;

    static std::string apiKey; // the API key, filled from the settings on first use

    // --- The service ---
    static void Init();                             // Connect(); called by the controller's start-up
    static void Connect();                          // connects for apiKey (no opt-in); also on every resume
    static void SendEvent(const std::string& name); // the named event, without a value
    static void updateConversionValue() {}          // does nothing

    // --- Solve milestones ---
    // "solved_" + the stage number padded to three digits when the lifetime solve
    // count is one of 1, 5, 10, 20, ..., 100, 200, ..., 500; nullopt otherwise.
    static std::optional<std::string> SolvedMilestoneEvent(int solvedCount, int stageNo);
    // Sends SolvedMilestoneEvent when there is one; true when something was sent.
    static bool SendSolvedMilestone(int solvedCount, int stageNo);

    // --- Tracking consent ---
    // The body of TavoroGame::OnAuthorizationRequestDone: logs the status, runs the
    // attribution and ad initialisation again (AdManager::instance, when there is one),
    // hands open_count to the plug-in as the conversion value and logs the identifier.
    static void OnAuthorizationRequestDone(int status);
    // "AuthorizationStatus: NOT_DETERMINED" ... for 0 to 3; nullopt for any other value.
    static std::optional<std::string> AuthorizationStatusLine(int status);

    // The key from the settings (again), e.g. after they changed; tests.
    static void ReloadApiKey();

  private:
    static const std::string& key();
    static bool keyLoaded;
};
