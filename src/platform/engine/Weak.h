// A non-owning reference that knows when its target has been destroyed.
// Every GameObject and Component carries a life token; a Weak<T> built from one
// answers nullptr once the target is gone, so tweens, routines and pop-ups never
// touch a destroyed object.
#pragma once

#include <memory>

namespace platform {

class LifeToken {
  public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}             // a copy is a new life
    LifeToken& operator=(const LifeToken&) { return *this; } // keeps its own life
    std::weak_ptr<void> watch() const { return token_; }
    void end() { token_.reset(); }
    bool alive() const { return token_ != nullptr; }

  private:
    std::shared_ptr<void> token_;
};

template <class T> class Weak {
  public:
    Weak() = default;
    Weak(T* target) : ptr_(target), life_(target ? target->lifeToken().watch() : std::weak_ptr<void>{}) {}
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool expired() const { return life_.expired(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

} // namespace platform
