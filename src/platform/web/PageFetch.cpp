/*
 * Matches the page's fetch answers to the callbacks waiting for them. Each request stores its
 * callback under a new number, which travels to the page and comes back with the text or the
 * reason for failure.
 */
#include "platform/web/PageFetch.h"

#include <emscripten.h>

#include <map>
#include <memory>

namespace {
std::map<int, platform::FetchedRemoteConfig::Answer>& pending() {
    static std::map<int, platform::FetchedRemoteConfig::Answer> p;
    return p;
}
} // namespace

// Asks the page to fetch `url`; it answers through tavoro_fetched(id, ...).
EM_JS(void, tavoro_page_fetch, (int id, const char* url), {
    const page = Module.tavoroPage;
    if (page) page.fetchText(id, UTF8ToString(url));
    else Module._tavoro_fetched(id, 0, 0);
});

// The page's answer: the text, or null and why.
extern "C" EMSCRIPTEN_KEEPALIVE void tavoro_fetched(int id, const char* text, const char* why) {
    auto it = pending().find(id);
    if (it == pending().end()) return;
    // Taken out of the map before it is called, so the callback may itself start another fetch,
    // and a second answer with the same number finds nothing.
    auto answer = std::move(it->second);
    pending().erase(it);
    if (text) answer(std::string(text), "");
    else answer(std::nullopt, why ? why : "no answer");
}

namespace platform {

FetchedRemoteConfig::Fetcher pageFetcher(std::string url) {
    return [url = std::move(url)](FetchedRemoteConfig::Answer answer) {
        static int next = 0;
        int id = ++next;
        // Stored before the page is asked, because without a page object the answer arrives inside
        // that very call.
        pending()[id] = std::move(answer);
        tavoro_page_fetch(id, url.c_str());
    };
}

} // namespace platform
