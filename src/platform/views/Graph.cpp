#include "platform/views/Graph.h"

#include "platform/engine/World.h"
#include "platform/views/View.h"

#include <algorithm>

namespace platform {

Graph::Node* Graph::node(const std::string& name) {
    for (auto& n : nodes_)
        if (n.name == name) return &n;
    return nullptr;
}

const Graph::Node* Graph::node(const std::string& name) const {
    for (auto& n : nodes_)
        if (n.name == name) return &n;
    return nullptr;
}

void Graph::addNode(const std::string& name, std::vector<View*> views) {
    Node* n = node(name);
    if (!n) {
        nodes_.push_back(Node{name, {}, {}, {}});
        n = &nodes_.back();
    }
    for (View* v : views)
        if (v) n->views.emplace_back(v);
}

bool Graph::hasNode(const std::string& name) const {
    return node(name) != nullptr;
}

void Graph::connect(const std::string& from, const std::string& to) {
    if (!hasNode(from)) addNode(from);
    if (!hasNode(to)) addNode(to);
    Node* n = node(from);
    if (std::find(n->links.begin(), n->links.end(), to) == n->links.end()) n->links.push_back(to);
}

bool Graph::connected(const std::string& from, const std::string& to) const {
    const Node* n = node(from);
    return n && std::find(n->links.begin(), n->links.end(), to) != n->links.end();
}

UiEvent<>& Graph::onEnter(const std::string& name) {
    if (!hasNode(name)) addNode(name);
    return node(name)->enter;
}

void Graph::enterNode(const std::string& name, bool animated, bool record) {
    // The views' show and hide run their listeners at once (an instant switch), and a
    // listener may add nodes or navigate on. So: copies of the view lists, nodes looked
    // up again by name, and once another entry has begun this one stops where it is.
    std::uint64_t mine = ++entries_;
    std::vector<Weak<View>> entering, leaving;
    if (const Node* n = node(name)) entering = n->views;
    if (const Node* prev = node(active_); prev && active_ != name) leaving = prev->views;
    for (auto& w : leaving) {
        View* v = w.get();
        if (!v) continue;
        // Views the two nodes share stay up.
        bool shared = std::any_of(entering.begin(), entering.end(),
                                  [&](const Weak<View>& x) { return x.get() == v; });
        if (!shared) v->hide(animated);
        if (entries_ != mine) return;
    }
    if (record && !active_.empty() && active_ != name) {
        // Coming back to a node passed before returns to it: the nodes left since are
        // forgotten, so the history stays the path the player took and a later back
        // never walks through screens already left (a list and its pages, one by one).
        if (auto it = std::find(history_.begin(), history_.end(), name); it != history_.end())
            history_.erase(it, history_.end());
        else
            history_.push_back(active_);
    }
    active_ = name;
    for (auto& w : entering) {
        if (View* v = w.get()) v->show(animated);
        if (entries_ != mine) return;
    }
    if (Node* n = node(name)) n->enter.invoke();
}

bool Graph::activate(const std::string& name, bool animated) {
    Node* n = node(name);
    if (!n) {
        world().log().warning("Graph \"" + name_ + "\": no node \"" + name + "\"");
        return false;
    }
    if (name == active_) return true;
    enterNode(name, animated, true);
    return true;
}

bool Graph::navigate(const std::string& name, bool animated) {
    if (!connected(active_, name)) return false;
    return activate(name, animated);
}

bool Graph::back(bool animated) {
    if (history_.empty()) return false;
    std::string prev = history_.back();
    history_.pop_back();
    if (!node(prev)) return false;
    enterNode(prev, animated, false); // going back does not record the node left
    return true;
}

Graph* Graph::find(World& world, const std::string& name) {
    for (Graph* g : world.root().getComponentsInChildren<Graph>(true))
        if (g->name() == name) return g;
    return nullptr;
}

} // namespace platform
