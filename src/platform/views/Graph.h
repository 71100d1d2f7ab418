// The navigation graph of the screens, named "Graph" in the game's data: named nodes,
// each with the views it shows, connections between nodes, and one active node.
// Navigating along a connection or activating a node directly ("with no connection")
// hides the views of the node left and shows those of the node entered (animated
// unless told otherwise), then calls the node's entry callbacks.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"
#include "platform/ui/UiEvent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class View;

class Graph : public Component {
  public:
    Graph() = default;
    explicit Graph(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; } // "Graph" unless set

    // --- Building (the game's data) ---
    void addNode(const std::string& node, std::vector<View*> views = {}); // adding again adds views
    bool hasNode(const std::string& node) const;                       // a node of that name exists
    void connect(const std::string& from, const std::string& to); // a one-way connection
    bool connected(const std::string& from, const std::string& to) const; // a connection leads there
    UiEvent<>& onEnter(const std::string& node); // callbacks when the node becomes active

    // --- Navigation ---
    const std::string& activeNode() const { return active_; } // empty before the first activation
    // Makes `node` active with no connection; false (logged) when there is no such node.
    bool activate(const std::string& node, bool animated = true);
    // Follows a connection from the active node; false when there is none to `node`.
    bool navigate(const std::string& node, bool animated = true);
    bool back(bool animated = true); // to the node active before, if any
    // The path that led to the active node, oldest first. Entering a node that is on
    // it cuts the path back to that node.
    const std::vector<std::string>& history() const { return history_; }

    // The graph called `name` among the world's objects; nullptr when none.
    static Graph* find(World& world, const std::string& name = "Graph");

  private:
    struct Node {
        std::string name;
        std::vector<Weak<View>> views;
        std::vector<std::string> links;
        UiEvent<> enter;
    };
    Node* node(const std::string& name);
    const Node* node(const std::string& name) const;
    void enterNode(const std::string& next, bool animated, bool record);
    std::string name_ = "Graph";
    std::vector<Node> nodes_;
    std::string active_;
    std::vector<std::string> history_;
    std::uint64_t entries_ = 0; // counts node entries: a view's listener may navigate on
};

} // namespace platform
