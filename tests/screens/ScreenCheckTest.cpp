// Every screen and pop-up state the player can reach, in both languages, in a portrait
// and a landscape window: nothing off the canvas, every tap target reachable at its
// centre, every text inside its rectangle with nothing drawn over it.
#include "screens/ScreenCheck.h"
#include "screens/ScreenStates.h"

#include <gtest/gtest.h>

#include "platform/render/OffscreenBackend.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using screencheck::openFont;

// Faults known and not yet mended. Each entry must still occur in its states (a mended
// one fails the test until it is taken off), so the list only shrinks.
struct Known {
    const char* state; // the start of the states' names
    const char* path;  // the object
    const char* what;  // the start of the fault
    const char* why;
};
const std::vector<Known>& expectedFailures() {
    static const std::vector<Known> known{
    };
    return known;
}

bool matches(const Known& k, const std::string& state, const screencheck::Fault& f) {
    return state.rfind(k.state, 0) == 0 && f.path == k.path && f.what.rfind(k.what, 0) == 0;
}

class ScreenCheck : public ::testing::TestWithParam<size_t> {};

TEST_P(ScreenCheck, NothingCutOffCoveredOrOutOfReach) {
    std::string error;
    auto font = openFont(&error);
    if (!font) GTEST_SKIP() << error;
    const screencheck::ScreenState& state = screencheck::screenStates().at(GetParam());
    for (const screencheck::Setup& setup : screencheck::setups()) {
        SCOPED_TRACE(setup.name());
        screencheck::GameDriver d(setup);
        try {
            state.reach(d);
        } catch (const std::exception& e) {
            ADD_FAILURE() << state.name << " | " << setup.name() << ": the state was not reached: " << e.what();
            continue;
        }
        for (const screencheck::Fault& f : screencheck::checkScreen(d.h.world(), state.name + " | " + setup.name(), *font)) {
            bool known = false;
            for (const Known& k : expectedFailures())
                known |= matches(k, state.name, f);
            if (!known) ADD_FAILURE() << f.line();
        }
    }
}

// Every entry of the known list still shows somewhere: a mended fault is taken off it.
TEST(ScreenCheckKnown, EveryKnownFaultStillShows) {
    std::string error;
    auto font = openFont(&error);
    if (!font) GTEST_SKIP() << error;
    std::set<const Known*> seen;
    for (const screencheck::ScreenState& state : screencheck::screenStates()) {
        bool named = false;
        for (const Known& k : expectedFailures())
            named |= state.name.rfind(k.state, 0) == 0;
        if (!named) continue;
        for (const screencheck::Setup& setup : screencheck::setups()) {
            screencheck::GameDriver d(setup);
            try {
                state.reach(d);
            } catch (const std::exception&) {
                continue; // the state's own test says so
            }
            for (const screencheck::Fault& f : screencheck::checkScreen(d.h.world(), state.name, *font))
                for (const Known& k : expectedFailures())
                    if (matches(k, state.name, f)) seen.insert(&k);
        }
    }
    for (const Known& k : expectedFailures())
        EXPECT_TRUE(seen.count(&k)) << "mended, take it off the known list: " << k.state << " / " << k.path << " / "
                                    << k.what << " (" << k.why << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryState, ScreenCheck, ::testing::Range<size_t>(0, screencheck::screenStates().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string n = screencheck::screenStates().at(info.param).name;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

} // namespace

namespace {

// For a person looking at the states: writes every state in every setup as a PNG into
// $SCREENS_DIR (default /tmp/screens). Run with --gtest_also_run_disabled_tests.
TEST(ScreenPictures, DISABLED_SaveEveryState) {
    std::string error;
    auto font = openFont(&error);
    if (!font) GTEST_SKIP() << error;
    const char* dir = std::getenv("SCREENS_DIR");
    const std::filesystem::path out = dir ? dir : "/tmp/screens";
    for (const screencheck::ScreenState& state : screencheck::screenStates())
        for (const screencheck::Setup& setup : screencheck::everySetup()) {
            screencheck::GameDriver d(setup);
            state.reach(d);
            platform::OffscreenBackend png(setup.width, setup.height, font.get());
            png.draw(d.h.world());
            std::string name = state.name + " " + setup.name();
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            EXPECT_TRUE(png.save(out / (name + ".png"), &error)) << error;
        }
}

} // namespace
