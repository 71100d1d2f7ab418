// The desktop's analytics back end: every event and user property becomes one JSON
// line in "analytics.jsonl" in the data folder, stamped with the UTC time of the
// world's calendar:
//   {"time":"2026-01-01T00:00:05Z","event":"level_start","params":{"level":"0002"}}
//   {"time":"2026-01-01T00:00:05Z","user_property":"coin","value":"230"}
#pragma once

#include "platform/engine/Calendar.h"
#include "platform/services/Analytics.h"
#include "platform/services/JsonLinesFile.h"

#include <atomic>
#include <functional>

namespace platform {

class JsonLinesAnalytics : public AnalyticsService {
  public:
    // `utcNow` gives the time stamp of each line (the world's calendar in the app).
    JsonLinesAnalytics(std::filesystem::path dataDir, std::function<DateTime()> utcNow);

    void setCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void logEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void setUserProperty(std::string_view name, std::string_view value) override;
    const std::filesystem::path& path() const { return file_.path(); }

    static std::string timeStamp(const DateTime& utc);   // "yyyy-MM-ddTHH:mm:ssZ"

  private:
    JsonLinesFile file_;
    std::function<DateTime()> utcNow_;
    std::atomic<bool> enabled_{true};
};

} // namespace platform
