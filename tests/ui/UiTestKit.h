// Small helpers for the widget and input tests: boxes on the canvas and a component
// that writes down every pointer event it receives.
#pragma once

#include "platform/engine/Harness.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace uitest {

using namespace platform;

// A box with an Image, `size` wide, its centre `offset` from its parent's centre.
inline GameObject& box(World& w, const std::string& name, GameObject* parent, Vec2 offset, Vec2 size) {
    GameObject& o = w.createObject(name, parent);
    o.rect().anchoredPosition = offset;
    o.rect().sizeDelta = size;
    o.addComponent<Image>();
    return o;
}

class Recorder : public Component,
                 public PointerPressHandler,
                 public PointerReleaseHandler,
                 public PointerClickHandler,
                 public DragStartHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
  public:
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void onPointerPress(PointerEvent& e) override { note("press", e); }
    void onPointerRelease(PointerEvent& e) override { note("release", e); }
    void onPointerClick(PointerEvent& e) override { note("click", e); }
    void onDragStart(PointerEvent& e) override { note("dragstart", e); }
    void onDrag(PointerEvent& e) override { note("drag", e); }
    void onEndDrag(PointerEvent& e) override { note("enddrag", e); }
    void onPointerEnter(PointerEvent& e) override { note("enter", e); }
    void onPointerExit(PointerEvent& e) override { note("exit", e); }
    std::vector<PointerEvent> events;

  private:
    void note(const char* what, PointerEvent& e) {
        log_.push_back(gameObject().name() + ":" + what);
        events.push_back(e);
    }
    std::vector<std::string>& log_;
};

} // namespace uitest
