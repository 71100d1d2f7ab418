// No screen shows a plain placeholder shape where an icon or picture belongs.
#include "look/LookStates.h"
#include "look/PlaceholderCheck.h"

#include <gtest/gtest.h>

namespace {

// The plain panels the game means: dimmers behind pop-ups and the picker, the board's
// own cell overlays (tints over pictured cells), the night overlay.
looktest::PlaceholderRules gameRules() {
    looktest::PlaceholderRules r;
    r.allowed = {};
    return r;
}

TEST(Placeholders, NoScreenShowsAPlainShapeWhereAPictureBelongs) {
    for (const looktest::LookState& s : looktest::lookStates()) {
        SCOPED_TRACE(s.name);
        looktest::LookDriver d;
        s.reach(d);
        for (const auto& p : looktest::findPlaceholders(d.h.world(), gameRules()))
            ADD_FAILURE() << s.name << ": " << p.path << ": " << p.why;
    }
}

} // namespace
