// No screen shows a plain placeholder shape where an icon or picture belongs.
#include "look/PlaceholderCheck.h"
#include "screens/ScreenStates.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

// The plain panels the game means. Whole-screen dimmers and backgrounds pass on their
// size; a solved board's cells are the artwork's own pixels, one plain colour each.
looktest::PlaceholderRules gameRules(const std::string& state) {
    looktest::PlaceholderRules r;
    if (state.find("clear") != std::string::npos) r.allowed.push_back("Game/PlayArea/Field/Cell");
    return r;
}

// Every screen-check state, in a portrait window in English and a landscape one in
// Japanese (the other two setups show the same objects).
class Placeholders : public ::testing::TestWithParam<size_t> {};

TEST_P(Placeholders, NoPlainShapeWhereAPictureBelongs) {
    const screencheck::ScreenState& state = screencheck::screenStates().at(GetParam());
    for (const screencheck::Setup& setup : {screencheck::Setup{"en", 750, 1334}, screencheck::Setup{"ja", 1920, 1080}}) {
        SCOPED_TRACE(setup.name());
        screencheck::GameDriver d(setup);
        state.reach(d);
        for (const auto& p : looktest::findPlaceholders(d.h.world(), gameRules(state.name)))
            ADD_FAILURE() << state.name << " | " << setup.name() << ": " << p.path << ": " << p.why;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, Placeholders, ::testing::Range<size_t>(0, screencheck::screenStates().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = screencheck::screenStates().at(info.param).name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace

namespace {

// The check itself, on a small world: which shapes it names and which it lets be.
TEST(PlaceholderCheck, NamesBareButtonsTargetsAndIconSlotsOnly) {
    platform::HeadlessWorld h;
    auto& w = h.world();
    auto add = [&](const char* name, platform::Vec2 size, bool hit, bool pictured, bool button = false) -> platform::GameObject& {
        platform::GameObject& o = w.createObject(name);
        o.rect().sizeDelta = size;
        auto& img = o.addComponent<platform::Image>(platform::Color::hex(0x8A97A8));
        img.setRaycastTarget(hit);
        if (pictured) img.setPicture(std::make_shared<platform::Picture>(32, 32, platform::Color::white()));
        if (button) o.addComponent<platform::Button>();
        return o;
    };
    add("GreyButton", {84, 84}, false, false, true);
    add("GreyTarget", {300, 90}, true, false);
    add("GreySquare", {36, 36}, false, false);
    // The one-colour square a missing picture falls back to is no picture either.
    add("Fallback", {84, 84}, true, false).getComponent<platform::Image>()->setPicture(
        std::make_shared<platform::Picture>(8, 8, platform::Color::hex(0x8A97A8)));
    add("Pictured", {84, 84}, true, true, true);
    add("WidePanel", {600, 300}, false, false);           // a plain panel that takes no taps
    add("Dimmer", {750, 1334}, true, false);             // a whole-screen dimmer
    add("Allowed", {84, 84}, true, false);
    add("Hidden", {84, 84}, true, false).setActive(false);
    add("Clear", {84, 84}, true, false).getComponent<platform::Image>()->setAlpha(0); // a hit area only
    looktest::PlaceholderRules rules;
    rules.allowed = {"Allow*"};
    std::vector<std::string> named;
    for (const auto& p : looktest::findPlaceholders(w, rules)) named.push_back(p.path);
    EXPECT_EQ(named, (std::vector<std::string>{"GreyButton", "GreyTarget", "GreySquare", "Fallback"}));
}

} // namespace
