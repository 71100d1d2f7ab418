// The platform's tracking-authorization prompt and advertising identifier.
#pragma once

#include <functional>
#include <string>

namespace platform {

enum class TrackingAuthorizationStatus { NOT_DETERMINED = 0, RESTRICTED = 1, DENIED = 2, AUTHORIZED = 3 };

class TrackingAuthorizationService {
  public:
    // `done` gets the identifier, whether tracking is enabled, and an error text.
    using IdentifierDone = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
    virtual ~TrackingAuthorizationService() = default;
    virtual void requestAdvertisingIdentifier(IdentifierDone done) = 0;
    virtual void requestAuthorization(std::function<void(int status)> done) = 0;
    virtual void updateConversionValue(int value) = 0;
    virtual std::string advertisingIdentifier() const = 0;
};

// The desktop has no prompt: the answer is "not determined" and the identifier is all zeros.
class LocalTrackingAuthorization : public TrackingAuthorizationService {
  public:
    void requestAdvertisingIdentifier(IdentifierDone done) override {
        if (done) done(advertisingIdentifier(), false, "");
    }
    void requestAuthorization(std::function<void(int)> done) override {
        if (done) done(int(TrackingAuthorizationStatus::NOT_DETERMINED));
    }
    void updateConversionValue(int value) override { conversionValue_ = value; }
    std::string advertisingIdentifier() const override { return "00000000-0000-0000-0000-000000000000"; }
    int conversionValue() const { return conversionValue_; }

  private:
    int conversionValue_ = 0;
};

} // namespace platform
