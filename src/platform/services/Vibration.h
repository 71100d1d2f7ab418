// The vibration plug-in: one short request at a time, of three strengths.
#pragma once

#include "platform/engine/Log.h"

#include <vector>

namespace platform {

enum class VibrationKind { Feel, Error, Success };

class VibrationService {
  public:
    virtual ~VibrationService() = default;
    virtual void vibrate(VibrationKind kind) = 0;
};

// Records every request (tests read them; the desktop shows nothing else).
class RecordingVibration : public VibrationService {
  public:
    void vibrate(VibrationKind kind) override { requests_.push_back(kind); }
    const std::vector<VibrationKind>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

  private:
    std::vector<VibrationKind> requests_;
};

} // namespace platform

namespace platform {

// The desktop's vibration: records every request and writes the first of each kind
// to the log, where a person running the game sees that it works (every mark asks
// for one, so logging them all would flood the log).
class LocalVibration : public RecordingVibration {
  public:
    explicit LocalVibration(Log& log) : log_(log) {}
    void vibrate(VibrationKind kind) override {
        RecordingVibration::vibrate(kind);
        static constexpr const char* names[] = {"feel", "error", "success"};
        if (logged_[int(kind)]) return;
        logged_[int(kind)] = true;
        log_.info(std::string("vibration: ") + names[int(kind)] + " (later ones of this kind are not logged)");
    }

  private:
    Log& log_;
    bool logged_[3] = {false, false, false};
};

} // namespace platform
