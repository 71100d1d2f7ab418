// The vibration plug-in: one short request at a time, of three strengths.
#pragma once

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
