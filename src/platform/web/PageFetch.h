// Fetches a file that sits beside the page (the browser's fetch(), no thread) for the
// remote configuration: FetchedRemoteConfig's fetcher in the browser build.
#pragma once

#include "platform/services/FetchedRemoteConfig.h"

#include <string>

namespace platform {

// A fetcher that asks the page for `url` (relative to the page) each time.
FetchedRemoteConfig::Fetcher pageFetcher(std::string url);

} // namespace platform
