/*
 * Simulates particles frame by frame: update first ages and moves the live ones, then emits new
 * ones while playing. New particles therefore start at age 0, and live ones finish their flight
 * after a stop.
 */
#include "platform/ui/ParticleEffect.h"

#include "platform/engine/World.h"

#include <algorithm>
#include <cmath>

namespace platform {

void ParticleEffect::play() {
    if (playing_) return;
    playing_ = true;
}

// Keeps time_, so a later play() bursts again but lasts just for the rest of the duration;
// restart() also zeroes the time.
void ParticleEffect::stop() {
    playing_ = false;
    burstDone_ = false;
    emitted_ = 0;
}

void ParticleEffect::clear() {
    particles_.clear();
}

void ParticleEffect::emit(int count) {
    Random& rng = world().random();
    for (int i = 0; i < count; ++i) {
        float angle = rng.range(0.f, 6.2831853f);
        float speed = rng.range(settings_.speedMin, std::max(settings_.speedMin, settings_.speedMax));
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Lifetime and size are fixed at birth, while gravity, damping and the base alpha are read
        // from the settings each frame.
        p.lifetime = settings_.lifetime;
        p.size = settings_.size;
        p.rotation = rng.range(0.f, 360.f);
        p.color = settings_.color;
        particles_.push_back(p);
    }
}

void ParticleEffect::update() {
    float dt = world().deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // The floor of 0 keeps a long frame from reversing the flight.
        p.velocity = p.velocity * std::max(0.f, 1 - settings_.damping * dt);
        p.velocity.y += settings_.gravity * dt;
        p.position = p.position + p.velocity * dt;
        float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.f, 1.f) : 0.f;
        p.color.a = settings_.color.a * life;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    if (!burstDone_) {
        emit(settings_.burst);
        burstDone_ = true;
    }
    emitted_ += double(settings_.rate) * dt;
    if (emitted_ >= 1) {
        int n = int(emitted_);
        emit(n);
        // The fraction carries over: at 0.625 a frame, the second frame reaches 1.25, emits one
        // and keeps 0.25.
        emitted_ -= n;
    }
    time_ += dt;
    if (time_ >= settings_.duration) {
        if (settings_.loop) {
            // Subtracting keeps the overshoot, so loops do not drift.
            time_ -= settings_.duration;
            burstDone_ = false;
        } else {
            playing_ = false;
            burstDone_ = false;
            time_ = 0;
        }
    }
}

} // namespace platform
