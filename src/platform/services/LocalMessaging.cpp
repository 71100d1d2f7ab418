/*
 * Keeps a list of subscribers and passes them the token and messages through the main-thread
 * queue, so no handler runs inside subscribe or deliver.
 */
#include "platform/services/LocalMessaging.h"

#include "platform/engine/Random.h"

namespace platform {

LocalMessaging::LocalMessaging(MainThreadQueue& mainThread, std::uint64_t seed)
    : mainThread_(mainThread), token_(makeToken(seed)) {}

std::string LocalMessaging::makeToken(std::uint64_t seed) {
    static constexpr char hex[] = "0123456789abcdef";
    Random random(seed);
    std::string token;
    for (int i = 0; i < 4; ++i) {
        std::uint64_t v = random.nextU64();
        // Takes the lowest four bits first, so a value ending in 0x1a starts with "a1". Four
        // values of 16 digits give 64 characters.
        for (int j = 0; j < 16; ++j, v >>= 4) token.push_back(hex[v & 15]);
    }
    return token;
}

void LocalMessaging::subscribe(TokenHandler onToken, MessageHandler onMessage) {
    // onToken is copied, not moved, because the next line still needs it.
    subscribers_.push_back({onToken, std::move(onMessage)});
    if (onToken) mainThread_.post([this, onToken] { onToken(this, token_); });
}

void LocalMessaging::deliver(PushMessage message) {
    for (auto& s : subscribers_)
        if (s.onMessage) mainThread_.post([this, onMessage = s.onMessage, message] { onMessage(this, message); });
}

} // namespace platform
