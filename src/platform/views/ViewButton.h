// The user-interface package's button: a tap (or click()) navigates the Graph to a
// node, shows and hides views, and raises onClick. Enabled = taps count. It sits
// beside a plain Button or on its own (it then needs a raycast-target graphic).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiEvent.h"
#include "platform/views/View.h"

#include <string>
#include <vector>

namespace platform {

class View;

class ViewButton : public Component, public PointerClickHandler, public KeyFocusable {
  public:
    ViewButton() = default;

    void setNode(std::string node, std::string graph = "Graph") {
        node_ = std::move(node), graph_ = std::move(graph);
    }
    const std::string& node() const { return node_; } // empty: no navigation
    void addShow(View& v) { show_.push_back(&v); }    // views shown on a tap
    void addHide(View& v) { hide_.push_back(&v); }    // views hidden on a tap
    void setAnimated(bool on) { animated_ = on; }     // default true
    UiEvent<>& onClick() { return onClick_; }         // raised first on a tap

    bool click(); // as a tap; false (nothing done) when not active and enabled
    void onPointerClick(PointerEvent& e) override;

  private:
    std::string node_, graph_ = "Graph";
    std::vector<Weak<View>> show_, hide_;
    bool animated_ = true;
    UiEvent<> onClick_;
};

} // namespace platform
