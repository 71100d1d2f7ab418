// Small building blocks every screen of the game's data uses.
#pragma once

#include "platform/engine/World.h"
#include "platform/resources/Resources.h"

#include <memory>
#include <string>

namespace scene {

// A picture by resource name; a missing one becomes a plain square of `fallback`,
// kept in the resources under that name so every later use shares it.
inline std::shared_ptr<const platform::Picture> picture(platform::World& world, const std::string& name,
                                                        platform::Color fallback) {
    auto& res = world.resources();
    if (res.hasPicture(name)) return res.picture(name);
    res.addPicture(name, platform::Picture(8, 8, fallback));
    return res.picture(name);
}

// A new empty child object.
inline platform::GameObject& child(platform::World& world, platform::GameObject& parent, const char* name) {
    return world.createObject(name, &parent);
}

} // namespace scene
