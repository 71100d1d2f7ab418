// Pop-ups by name: the game's data registers a template per name, get(name) builds a
// new pop-up from it (hidden, under the pop-up layer), show() opens it, hide() closes
// and destroys it. Only one queued pop-up is open at a time: a pop-up set to queue that
// is shown while another is open waits, and opens (in the order shown) when the open
// ones have closed. A pop-up not set to queue opens at once, on top.
#pragma once

#include "platform/engine/Weak.h"
#include "platform/engine/World.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace platform {

class Popup;

class PopupManager : public WorldSystem {
  public:
    explicit PopupManager(World& world) : world_(world) {}
    static PopupManager& of(World& world) { return world.system<PopupManager>(); } // made on first use

    // --- Templates ---
    // The template's root gets a Popup if the build did not add one; the template's name
    // is the pop-up's name; `queued` says whether its pop-ups wait behind an open one.
    void registerTemplate(Template tpl, bool queued = true);
    bool hasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
    std::vector<std::string> templateNames() const; // every registered name, in name order
    void setLayer(GameObject* layer); // where pop-ups are made; the canvas root when not set

    // --- Use ---
    Popup* get(const std::string& name); // a new hidden pop-up; nullptr (logged) for an unknown name
    void show(Popup& popup); // opens it now, or queues it behind the open one when it is set to queue
    void hide(Popup& popup); // closes and destroys it; then the next queued one opens
    Popup* current() const;              // the topmost open pop-up; nullptr when none
    std::vector<Popup*> open() const;    // open pop-ups, oldest first
    std::vector<Popup*> waiting() const; // the queue, first to open first
    bool isShowing(const Popup& popup) const; // open on screen
    bool isWaiting(const Popup& popup) const; // in the queue
    void hideAll(); // closes every open and waiting pop-up

    void onObjectDestroyed(GameObject& object) override;
    void onInput() override;

  private:
    struct Registered {
        Template tpl;
        bool queued;
    };
    void openNow(Popup& popup);
    void openNextQueued();
    void prune();
    World& world_;
    std::map<std::string, Registered> templates_;
    Weak<GameObject> layer_;
    std::vector<Weak<Popup>> open_;
    std::deque<Weak<Popup>> waiting_;
    bool advancePending_ = false;
};

} // namespace platform
