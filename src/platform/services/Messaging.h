// The push-messaging service: subscribing hands over a registration token and,
// later, any message that arrives. Handlers run on the main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace platform {

struct PushMessage {
    std::string from;                           // the sender, as the service names it
    std::string body;
    std::map<std::string, std::string> data;
};

class MessagingService {
  public:
    using TokenHandler = std::function<void(const void* sender, const std::string& token)>;
    using MessageHandler = std::function<void(const void* sender, const PushMessage& message)>;
    virtual ~MessagingService() = default;
    virtual void subscribe(TokenHandler onToken, MessageHandler onMessage) = 0;
};

} // namespace platform
