// The window only scales and letterboxes the canvas: a landscape (maximised, full
// screen) window draws exactly what a portrait one draws, in every state, pop-ups
// and the museum's camera included.
#include "screens/ScreenStates.h"

#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

// What one command draws, with places rounded to a hundredth of a unit (pictures by size).
std::string describe(const platform::DrawCommand& c) {
    std::ostringstream s;
    auto r = [](float v) { return std::lround(v * 100); };
    const platform::Affine2& m = c.toCanvas;
    s << int(c.kind) << " " << r(m.a) << "," << r(m.b) << "," << r(m.c) << "," << r(m.d) << "," << r(m.tx) << ","
      << r(m.ty) << " [" << r(c.local.x) << "," << r(c.local.y) << "," << r(c.local.width) << "," << r(c.local.height)
      << "] a" << r(c.color.a);
    if (c.picture) s << " pic " << c.picture->width << "x" << c.picture->height;
    for (const auto& run : c.runs)
        s << " \"" << run.text << "\"@" << r(run.size);
    return s.str();
}

struct Frame {
    std::vector<std::string> commands;
    std::vector<std::string> paths;
};

Frame frameOf(platform::World& world) {
    Frame f;
    for (const platform::DrawCommand& c : platform::collectDrawList(world.root()).commands) {
        f.commands.push_back(describe(c));
        f.paths.push_back(c.source ? c.source->path() : "");
    }
    return f;
}

Frame reach(const screencheck::ScreenState& state, int width, int height) {
    screencheck::GameDriver d({"ja", width, height});
    state.reach(d);
    return frameOf(d.h.world());
}

class WindowShape : public ::testing::TestWithParam<size_t> {};

TEST_P(WindowShape, ALandscapeWindowDrawsThePortraitLayout) {
    const screencheck::ScreenState& state = screencheck::screenStates().at(GetParam());
    const Frame portrait = reach(state, 750, 1334);
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1334, 750}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Frame wide = reach(state, w, h);
        ASSERT_EQ(wide.commands.size(), portrait.commands.size()) << "a different number of pieces drawn";
        for (size_t i = 0; i < wide.commands.size(); ++i)
            if (wide.commands[i] != portrait.commands[i]) {
                ADD_FAILURE() << wide.paths[i] << " differs from the portrait window's:\n  portrait  " << portrait.commands[i]
                              << "\n  landscape " << wide.commands[i];
                break; // the first difference; the rest usually follow from it
            }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, WindowShape, ::testing::Range<size_t>(0, screencheck::screenStates().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = screencheck::screenStates().at(info.param).name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace
