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

void Graph::enterNode(Node& next, bool animated) {
    if (Node* prev = node(active_); prev && prev != &next) {
        // Views the two nodes share stay up.
        for (auto& w : prev->views) {
            View* v = w.get();
            if (!v) continue;
            bool shared = std::any_of(next.views.begin(), next.views.end(),
                                      [&](const Weak<View>& x) { return x.get() == v; });
            if (!shared) v->hide(animated);
        }
    }
    if (!active_.empty() && active_ != next.name) history_.push_back(active_);
    active_ = next.name;
    for (auto& w : next.views)
        if (View* v = w.get()) v->show(animated);
    next.enter.invoke();
}

bool Graph::activate(const std::string& name, bool animated) {
    Node* n = node(name);
    if (!n) {
        world().log().warning("Graph \"" + name_ + "\": no node \"" + name + "\"");
        return false;
    }
    if (name == active_) return true;
    enterNode(*n, animated);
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
    Node* n = node(prev);
    if (!n) return false;
    enterNode(*n, animated);
    history_.pop_back(); // entering pushed the node just left; going back does not record it
    return true;
}

Graph* Graph::find(World& world, const std::string& name) {
    for (Graph* g : world.root().getComponentsInChildren<Graph>(true))
        if (g->name() == name) return g;
    return nullptr;
}

} // namespace platform
