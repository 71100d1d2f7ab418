// The desktop's attribution back end: connections and events become JSON lines in
// "attribution.jsonl" in the data folder. The API key is not written; only whether
// one was given.
#pragma once

#include "platform/engine/Calendar.h"
#include "platform/services/Attribution.h"
#include "platform/services/JsonLinesFile.h"

#include <functional>

namespace platform {

class JsonLinesAttribution : public AttributionService {
  public:
    JsonLinesAttribution(std::filesystem::path dataDir, std::function<DateTime()> utcNow);
    void optIn() override;
    void connect(std::string_view apiKey) override;
    void sendEvent(std::string_view name) override;

  private:
    void write(nlohmann::ordered_json line);
    JsonLinesFile file_;
    std::function<DateTime()> utcNow_;
};

} // namespace platform
