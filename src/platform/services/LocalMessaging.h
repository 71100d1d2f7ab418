// The desktop's push messaging: subscribing posts a generated registration token to
// the main thread, and deliver() posts a message to every subscriber. The token is a
// secret of the device: nothing here writes it anywhere.
#pragma once

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/Messaging.h"

#include <cstdint>
#include <vector>

namespace platform {

class LocalMessaging : public MessagingService {
  public:
    // Handlers are posted to `mainThread`; `seed` makes the token (the app passes a random one).
    LocalMessaging(MainThreadQueue& mainThread, std::uint64_t seed);

    void subscribe(TokenHandler onToken, MessageHandler onMessage) override;
    void deliver(PushMessage message);                 // as if the server had sent it
    const std::string& token() const { return token_; }
    int subscriberCount() const { return int(subscribers_.size()); }

    static std::string makeToken(std::uint64_t seed);  // 64 hexadecimal characters

  private:
    struct Subscriber {
        TokenHandler onToken;
        MessageHandler onMessage;
    };
    MainThreadQueue& mainThread_;
    std::string token_;
    std::vector<Subscriber> subscribers_;
};

} // namespace platform
