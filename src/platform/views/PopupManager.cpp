/*
 * Builds pop-ups from registered templates and tracks them in two lists of Weak pointers, waiting_
 * in the order shown and open_ in the order opened. show puts a pop-up in one of them; hide takes
 * it out, destroys it and lets the next one open. When an open pop-up is destroyed without hide,
 * onObjectDestroyed only sets advancePending_, and the next onInput moves the queue on.
 */
#include "platform/views/PopupManager.h"
#include "platform/audio/Audio.h"

#include "platform/views/Popup.h"

#include <algorithm>

namespace platform {

void PopupManager::registerTemplate(Template tpl, bool queued) {
    // Copied first, since tpl is moved from below; a name registered twice keeps the later
    // template.
    std::string name = tpl.name;
    templates_[name] = {std::move(tpl), queued};
}

std::vector<std::string> PopupManager::templateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, registered] : templates_)
        names.push_back(name);
    return names;
}

void PopupManager::setLayer(GameObject* layer) {
    layer_ = layer;
}

Popup* PopupManager::get(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        world_.log().warning("PopupManager: no pop-up named \"" + name + "\"");
        return nullptr;
    }
    GameObject* layer = layer_.get();
    GameObject& root = world_.instantiate(it->second.tpl, layer ? layer : &world_.root());
    root.setActive(false); // hidden until shown
    Popup* p = root.getComponent<Popup>();
    if (!p) p = &root.addComponent<Popup>();
    p->setName(name);
    p->setQueued(it->second.queued);
    p->manager_ = this;
    return p;
}

void PopupManager::prune() {
    // An entry already marked for destruction must not count as open, or it would hold back the
    // queue.
    std::erase_if(open_, [](const Weak<Popup>& w) { return !w.get() || w->isDestroying(); });
    std::erase_if(waiting_, [](const Weak<Popup>& w) { return !w.get() || w->isDestroying(); });
}

bool PopupManager::isShowing(const Popup& p) const {
    return std::any_of(open_.begin(), open_.end(), [&](const Weak<Popup>& w) { return w.get() == &p; });
}

bool PopupManager::isWaiting(const Popup& p) const {
    return std::any_of(waiting_.begin(), waiting_.end(), [&](const Weak<Popup>& w) { return w.get() == &p; });
}

void PopupManager::show(Popup& p) {
    prune();
    if (p.isDestroying() || isShowing(p) || isWaiting(p)) return;
    // With A open, a queued B waits, while a C that does not queue opens over A. Closing A leaves
    // C in open_, so B goes on waiting until C closes too.
    if (p.queued() && !open_.empty()) {
        waiting_.emplace_back(&p);
        return;
    }
    openNow(p);
}

void PopupManager::openNow(Popup& p) {
    GameObject& o = p.gameObject();
    o.setAsLastSibling(); // on top of whatever is open
    o.setActive(true);
    Audio::play(world_, SoundEffect::PopupOpen);
    open_.emplace_back(&p);
}

void PopupManager::openNextQueued() {
    prune();
    if (!open_.empty() || waiting_.empty()) return;
    Popup* next = waiting_.front().get();
    waiting_.pop_front();
    if (next) openNow(*next);
}

void PopupManager::hide(Popup& p) {
    bool wasOpen = isShowing(p);
    if (!wasOpen && !isWaiting(p)) return;
    // Taken out before the destroy, so onObjectDestroyed finds no null entry for this pop-up and
    // does not advance the queue a second time.
    std::erase_if(open_, [&](const Weak<Popup>& w) { return w.get() == &p; });
    std::erase_if(waiting_, [&](const Weak<Popup>& w) { return w.get() == &p; });
    p.gameObject().setActive(false);
    world_.destroy(p.gameObject());
    if (wasOpen) openNextQueued();
}

void PopupManager::hideAll() {
    // The queue is emptied as well and openNextQueued is not called, so no waiting pop-up takes
    // the place of a closed one.
    for (auto& w : waiting_)
        if (Popup* p = w.get()) world_.destroy(p->gameObject());
    waiting_.clear();
    for (auto& w : open_)
        if (Popup* p = w.get()) p->gameObject().setActive(false), world_.destroy(p->gameObject());
    open_.clear();
}

Popup* PopupManager::current() const {
    // openNow appends to open_ and makes the object the last sibling, so the last live entry is
    // the one on top.
    for (auto it = open_.rbegin(); it != open_.rend(); ++it)
        if (Popup* p = it->get(); p && !p->isDestroying()) return p;
    return nullptr;
}

std::vector<Popup*> PopupManager::open() const {
    std::vector<Popup*> out;
    for (auto& w : open_)
        if (Popup* p = w.get(); p && !p->isDestroying()) out.push_back(p);
    return out;
}

std::vector<Popup*> PopupManager::waiting() const {
    std::vector<Popup*> out;
    for (auto& w : waiting_)
        if (Popup* p = w.get(); p && !p->isDestroying()) out.push_back(p);
    return out;
}

void PopupManager::onObjectDestroyed(GameObject&) {
    // A pop-up destroyed by someone else (its components are already gone by now): it
    // leaves the lists, and the next queued one opens in the next frame, not while the
    // world is freeing objects.
    auto gone = [](const Weak<Popup>& w) { return !w.get(); };
    bool wasOpen = std::any_of(open_.begin(), open_.end(), gone);
    std::erase_if(open_, gone);
    std::erase_if(waiting_, gone);
    if (wasOpen) advancePending_ = true;
}

void PopupManager::onInput() {
    if (!advancePending_) return;
    advancePending_ = false;
    // open_ is checked again in there, so a pop-up opened since the destruction keeps the queue
    // waiting.
    openNextQueued();
}

} // namespace platform
