// A burst or stream of small pictures. Playing emits particles (an initial burst,
// then `rate` a second while the emission lasts) that fly from the object's pivot,
// slow down, and fade over their lifetime. Direction and speed are drawn from the
// world's Random. The renderer draws particles(); the simulation runs on game time.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/resources/Picture.h"

#include <memory>
#include <vector>

namespace platform {

struct Particle {
    Vec2 position; // canvas units, relative to the effect's pivot
    Vec2 velocity; // canvas units a second
    float age = 0; // seconds
    float lifetime = 1;
    float size = 20;
    float rotation = 0; // degrees
    Color color{};      // alpha already faded by age
};

struct ParticleSettings {
    float duration = 1; // seconds the emission lasts
    bool loop = false;  // emit again after each duration
    int burst = 20;     // particles at the start of each duration
    float rate = 0;     // particles a second during the duration
    float lifetime = 1;
    float speedMin = 200, speedMax = 600;
    float size = 20;
    float gravity = -600; // canvas units a second squared (y up)
    float damping = 1;    // share of speed lost a second
    Color color = Color::white();
    std::shared_ptr<const Picture> picture; // nullptr: a plain square
};

class ParticleEffect : public Component {
  public:
    ParticleEffect() = default;
    explicit ParticleEffect(ParticleSettings s) : settings_(std::move(s)) {}

    ParticleSettings& settings() { return settings_; }
    void play();  // starts emitting (from time 0 unless paused mid-way)
    void stop();  // stops emitting; live particles fly on
    void clear(); // removes every live particle
    void restart() { clear(), stop(), setTime(0), play(); } // from the beginning
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return float(time_); } // seconds into the current duration
    void setTime(float t) { time_ = t; }
    const std::vector<Particle>& particles() const { return particles_; }

    void update() override;

  private:
    void emit(int count);
    ParticleSettings settings_;
    std::vector<Particle> particles_;
    double time_ = 0;
    double emitted_ = 0; // particles owed by `rate` within this duration
    bool playing_ = false;
    bool burstDone_ = false;
};

} // namespace platform
