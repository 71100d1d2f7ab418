/*
 * Each call builds a small JSON body and hands it to write, which puts the time in front and
 * appends the line.
 */
#include "platform/services/JsonLinesAttribution.h"

#include "platform/services/JsonLinesAnalytics.h"

namespace platform {

JsonLinesAttribution::JsonLinesAttribution(std::filesystem::path dataDir, std::function<DateTime()> utcNow)
    : file_(dataDir / "attribution.jsonl"), utcNow_(std::move(utcNow)) {}

void JsonLinesAttribution::write(nlohmann::ordered_json body) {
    nlohmann::ordered_json line;
    line["time"] = JsonLinesAnalytics::timeStamp(utcNow_());
    // Copied after the time because ordered_json keeps insertion order.
    for (auto& [k, v] : body.items()) line[k] = v;
    file_.append(line);
}

void JsonLinesAttribution::optIn() { write({{"opt_in", true}}); }

// Only the key's presence is recorded: an empty one gives false.
void JsonLinesAttribution::connect(std::string_view apiKey) { write({{"connect", !apiKey.empty()}}); }

void JsonLinesAttribution::sendEvent(std::string_view name) { write({{"event", std::string(name)}}); }

} // namespace platform
