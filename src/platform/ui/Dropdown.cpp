/*
 * Keeps a list of options and a clamped position, and builds the open list from ordinary UI
 * objects when it is shown. show() puts a blocker and the list under the canvas root, outside the
 * dropdown's own subtree, so hide() has to destroy both explicitly. Taps on them come back through
 * weak references to the dropdown. Changes to the options or the position end in refreshCaption(),
 * which keeps the caption in step.
 */
#include "platform/ui/Dropdown.h"

#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

void Dropdown::clearOptions() {
    hide();
    options_.clear();
    value_ = 0;
    refreshCaption();
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    refreshCaption();
}

void Dropdown::addOption(std::string option) {
    options_.push_back(std::move(option));
    refreshCaption();
}

void Dropdown::setValue(int index) {
    int old = value_;
    setValueWithoutNotify(index);
    // Compared after clamping: with three options and position 2, setValue(9) lands on 2 again and
    // fires nothing.
    if (value_ != old) onValueChanged_.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
    // The empty case comes first because std::clamp needs its upper bound, here size - 1, not to
    // be below 0.
    value_ = options_.empty() ? 0 : std::clamp(index, 0, int(options_.size()) - 1);
    refreshCaption();
}

const std::string& Dropdown::selectedText() const {
    static const std::string none;
    return options_.empty() ? none : options_[size_t(value_)];
}

void Dropdown::setCaption(Text* caption) {
    caption_ = caption;
    refreshCaption();
}

void Dropdown::refreshCaption() {
    if (Text* t = caption_.get()) t->setText(selectedText());
}

void Dropdown::show() {
    if (isExpanded() || options_.empty()) return;
    World& w = world();
    GameObject& self = gameObject();
    // A clear blocker over the whole canvas closes the list when the player taps beside it.
    GameObject& blocker = w.createObject(self.name() + " Blocker", &w.root());
    blocker.rect().stretch();
    // Clear but still hit: Graphic's ray cast role depends on raycastTarget, not on alpha.
    blocker.addComponent<Image>(Color::clear());
    Weak<Dropdown> me(this);
    blocker.addComponent<Button>().onClick().addListener([me] {
        if (Dropdown* d = me.get()) d->hide();
    });
    blocker_ = &blocker;
    // The list goes on the canvas root, last, so it draws over everything.
    GameObject& list = w.createObject(self.name() + " List", &w.root());
    list.rect().pivot = {0.5f, 1};
    float width = self.size().x;
    list.rect().sizeDelta = {width, itemHeight_ * float(options_.size())};
    Rect own = self.localRect();
    // The list's pivot is its top centre, so this hangs it from the middle of the dropdown's lower
    // edge.
    list.setPosition(self.localToCanvas().apply({own.x + own.width / 2, own.y}));
    list.addComponent<Image>(Color(1, 1, 1, 1));
    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = w.createObject("Item " + std::to_string(i), &list);
        item.rect().anchorMin = item.rect().anchorMax = {0.5f, 1};
        item.rect().pivot = {0.5f, 1};
        // Rows step down from the top: at height 60, item 2 sits at -120.
        item.rect().anchoredPosition = {0, -itemHeight_ * float(i)};
        item.rect().sizeDelta = {width, itemHeight_};
        item.addComponent<Image>(int(i) == value_ ? Color(0.85f, 0.85f, 0.85f) : Color::white());
        Button& b = item.addComponent<Button>();
        GameObject& label = w.createObject("Label", &item);
        label.rect().stretch();
        auto& t = label.addComponent<Text>(options_[i], itemHeight_ * 0.6f);
        t.setColor(Color::black());
        b.onClick().addListener([me, i] {
            if (Dropdown* d = me.get()) {
                d->setValue(int(i));
                d->hide();
            }
        });
    }
    list_ = &list;
}

void Dropdown::hide() {
    if (GameObject* l = list_.get()) world().destroy(*l);
    if (GameObject* b = blocker_.get()) world().destroy(*b);
    // Cleared at once so that isExpanded() is false as soon as hide() returns, whenever the
    // destroyed objects are freed.
    list_ = {};
    blocker_ = {};
}

void Dropdown::onPointerClick(PointerEvent& e) {
    // Only taps are checked here; show() called from code opens the list even when interaction is
    // off.
    if (e.button != PointerButton::Primary || !interactable_ || !CanvasGroup::interactableAt(gameObject()))
        return;
    if (isExpanded())
        hide();
    else
        show();
}

} // namespace platform
