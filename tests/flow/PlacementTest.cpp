// Every component the game needs is on some object of the built game, where it belongs:
// the tree that scene::buildGame makes, and the templates the game instantiates later
// (pop-ups, menu entries, picker entries, visitors, coin pieces, bonus lines, cells and
// clue strips), each instantiated once here.
#include "flow/FlowFixture.h"

#include "board/RowNumberCounter.h"
#include "museum/CoinEffect.h"
#include "museum/DailyReword.h"
#include "museum/TavoroMuseum.h"
#include "platform/ui/ParticleEffect.h"
#include "services/AdManager.h"
#include "services/SetScreenName.h"

#include <cxxabi.h>

#include <algorithm>
#include <set>
#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace flowtest {
namespace {

// Turns the built game into a flat list of class names and object paths, then looks up each row of
// a table of required components in it. The list covers the live tree, one instance of each
// template the game hands out, and the pop-ups. Building the game and making the list are one
// step, everything(), which the tests call first because it also sets the fixture's pointers to
// the game. Two further tests use that built game directly, to check the screen names of its views
// and the objects handed to its components.
std::string className(const platform::Component& c) {
    // The reference is to the base class, but typeid gives the object's real class as long as the
    // type is polymorphic.
    const char* raw = typeid(c).name();
    int status = 0;
    char* d = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // If demangling fails, the raw name is used, so the component stays in the list although it
    // will match no row of the table. A demangled name keeps its namespace.
    std::string name = status == 0 && d ? d : raw;
    // The demangler allocates its result with malloc, so it must be released with free, after the
    // copy into the string. Freeing null does nothing.
    std::free(d);
    return name;
}

// One record for each component, so an object with three components appears three times under the
// same path.
struct Placed {
    std::string cls;
    std::string path; // "Museum/Wall0", "template MuseumItem/Price", "popup NewArtWork/Card"
};

// Goes depth first and does not ask whether an object is active, so hidden screens are listed too.
// Siblings with the same name get the same path.
void collect(const platform::GameObject& o, const std::string& path, std::vector<Placed>& out) {
    for (const auto& c : o.components())
        out.push_back({className(*c), path});
    for (size_t i = 0; i < o.childCount(); ++i) {
        const platform::GameObject& ch = o.child(i);
        collect(ch, path + "/" + ch.name(), out);
    }
}

class PlacementTest : public FlowFixture {
  protected:
    // Builds the game in a development run (so the developer controls exist) and
    // gathers every component of its tree and of every template it instantiates.
    std::vector<Placed> everything() {
        g = scene::buildGame(h.world(), scene::GameOptions{true});
        // startGame is not used here, so the fixture's shortcuts are set by hand; the template
        // list below reads both of them.
        game = g.game;
        field = g.field;
        h.frame();
        std::vector<Placed> out;
        platform::GameObject& root = h->root();
        // The walk starts at the root's children, so paths begin with "Game" or "Museum" and not
        // with the root's own name.
        for (size_t i = 0; i < root.childCount(); ++i)
            collect(root.child(i), root.child(i).name(), out);

        // The holder is created after the walk over the tree, so the instances put under it are
        // listed only by their template names.
        platform::GameObject& scratch = h->createObject("Scratch");
        scratch.setActive(false); // instantiated, never woken into play
        std::vector<const platform::Template*> templates = {
            game->menuItemTemplate, g.museum.museum->itemTemplate, g.museum.museum->visiterTemplate,
            field->cellTemplate,    field->rowTemplate,            field->columnTemplate};
        // Each coin burst brings its own coin template. Listing the same template twice does no
        // harm, because a row needs only one match.
        for (auto* effect : root.getComponentsInChildren<CoinEffect>(true))
            templates.push_back(effect->coinTemplate);
        auto instantiate = [&](const platform::Template* tpl) {
            // An unset template is passed over here, and what it should have carried then shows up
            // as missing in the table's check.
            if (!tpl) return;
            platform::GameObject& o = h->instantiate(*tpl, &scratch);
            collect(o, "template " + tpl->name, out);
            // The number template hangs on the strip's counter and can be reached only through an
            // instance of the strip, so it is instantiated in this second step.
            if (auto* counter = o.getComponent<RowNumberCounter>(); counter && counter->numberTemplate) {
                platform::GameObject& n = h->instantiate(*counter->numberTemplate, &scratch);
                collect(n, "template " + counter->numberTemplate->name, out);
            }
        };
        for (const platform::Template* tpl : templates)
            instantiate(tpl);
        for (const std::string& name : popups().templateNames()) {
            platform::Popup* p = popups().get(name);
            if (!p) continue;
            collect(p->gameObject(), "popup " + name, out);
            // The bonus line's template is likewise found only on the content of the daily dialog,
            // once that pop-up exists.
            if (auto* daily = p->gameObject().getComponentInChildren<DailyReword>(true))
                instantiate(daily->lineTemplate);
        }
        return out;
    }
};

// Where each component the game needs sits: a class and the start of the path of an
// object that carries it ("template X" and "popup X" are the roots of instantiated
// templates and pop-ups). A class the game needs in several places has a row for each.
struct Required {
    // Compared for equality with the demangled name, so a base class does not stand in for a
    // derived one.
    const char* cls;
    // Matched as a prefix of the path: "Museum/Wall" accepts "Museum/Wall0" and whatever lies
    // below it, while "Museum/" leaves out the Museum object itself.
    const char* where;
    // Used only in the failure message, to tell the reader what the missing component does.
    const char* what;
};
// A row is met by a single match and says nothing about how many there are. A component needed in
// a new place needs a new row, or its loss there goes unnoticed.
const Required kRequired[] = {
    // --- The board ---
    {"TavoroField", "Game/PlayArea/Field", "the board"},
    {"CoinSystem", "Game/PlayArea/Field", "the board's coin controller, on the board's own object"},
    {"PenClose", "Game/PenClose", "the pen/cross switch"},
    {"Cell", "template Cell", "one board cell"},
    {"RowNumberCounter", "template RowStrip", "a row's clue strip"},
    {"RowNumberCounter", "template ColumnStrip", "a column's clue strip"},
    {"FadeInText", "template Number", "a clue number, greyed out when confirmed"},
    {"FadeIn", "template Cell/Ans", "a cell's picture colour, faded in at the clear"},
    {"FadeIn", "template RowStrip/Highlight", "a clue strip's highlight"},
    {"FadeIn", "Game/Hearts/Heart", "a life icon"},
    // --- Game flow ---
    {"TavoroGame", "TavoroGame", "the game controller"},
    {"TavoroMenuItem", "template MenuItem", "a level menu entry"},
    {"BoinBoin", "template MenuItem", "the bounce of the menu's current entry"},
    {"Heart", "Game/Hearts/Heart", "a life icon"},
    {"HeartKaihuku", "Game/HeartKaihuku", "the life recovery"},
    {"RestartButton", "Game/Restart", "the board's restart"},
    // --- Coins ---
    {"CoinCounter", "Game/CoinCounter", "the board's balance label"},
    {"CoinCounter", "Museum/CoinCounter", "the museum's balance label"},
    {"CoinEffect", "Game/", "the board's coin burst"},
    {"CoinEffect", "Museum/", "the museum's coin burst"},
    {"Coin", "template Coin", "one flying coin piece"},
    // --- Museum, visitors, daily bonus ---
    {"TavoroMuseum", "Museum", "the museum"},
    {"CoinSystemMuseum", "Museum", "the museum's coin controller"},
    {"WallImage", "Museum/Wall", "a wall slot's picture"},
    {"TweenPlayer", "Museum/Wall", "a wall slot's flash"},
    {"MuseumItem", "template MuseumItem", "a picker entry"},
    {"MuseumBuyBadge", "Museum/Home/", "the picker button's buy badge"},
    {"MuseumBadge", "LevelSelect/", "the museum badge on the way from the level select"},
    {"MuseumBadge", "SettingView/", "the museum badge on the settings' museum button"},
    {"ArtworkPopup", "popup NewArtWork", "the artwork on offer"},
    {"Visiter", "template Visiter", "a visitor"},
    {"DailyReword", "popup DailyReward", "the daily bonus dialog's content"},
    {"DailyBonusLine", "template DailyBonusLine", "a line of the daily bonus"},
    // --- Practice boards ---
    {"TavoroFieldTutorial", "Practice1/", "the 1 x 3 practice board"},
    {"TavoroFieldTutorial", "Practice2/", "the 2 x 3 practice board"},
    {"TavoroFieldTutorial", "Practice3/", "the 3 x 3 practice board"},
    // --- Services ---
    {"AdManager", "AdManager", "the ad manager"},
    {"AttributionBehaviour", "", "install attribution with opt-in"},
    {"SetScreenName", "LevelSelect", "the level select's screen name"},
    // --- Words ---
    {"SetTextFromDictionary", "popup GameOver", "the out-of-lives pop-up's texts"},
    {"SetTextFromDictionary", "popup NoVideo", "the no-video pop-up's texts"},
    {"SetTextFromDictionary", "Game/TutorialRoot/SkipButton", "the lesson's skip button"},
    {"SetTextFromDictionary", "LevelSelect/Countdown", "the days until new levels"},
    // --- Settings and effects ---
    {"TavoroSetting", "SettingView", "the settings controller"},
    {"ToggleSwitch", "SettingView/Panel/", "an option's switch"},
    {"ToggleSwitch", "SettingView/Panel/SafePalette", "the colour-blind-safe colours' switch"},
    {"ChoiceSwitch", "SettingView/Panel/TextSize", "the text size's two-choice control"},
    {"OptionTextSize", "SettingView/Panel/", "an option's caption, larger with large text"},
    {"OptionTextSize", "Game/TutorialRoot/TutorialText", "the lesson's instruction, larger with large text"},
    {"OptionTextSize", "popup GameOver/Card/Message", "a pop-up's message, larger with large text"},
    {"OptionTextSize", "template MenuItem/Number", "a menu entry's level number, larger with large text"},
    {"PaletteImage", "template RowStrip/Check", "a completed line's check mark, in the palette's colour"},
    {"PaletteImage", "Game/PlayArea/Field/TutorialRect", "the lesson's frame round the cells to fill, in the palette's colour"},
    {"NightModeSlider", "SettingView/Panel/", "the darkness slider"},
    {"NightMode", "NightOverlay", "the night overlay"},
    {"ClearDropDown", "SettingView/Panel/Developer", "the developer's mark-levels-solved list"},
    {"FadeInTextPopup", "popup NewArtWork", "the offer's decline, which waits a moment"},
};

TEST_F(PlacementTest, EveryComponentTheGameNeedsIsWhereItBelongs) {
    const std::vector<Placed> placed = everything();
    // The missing rows are gathered into one text, so a single failure names all of them at once.
    std::string missing;
    for (const Required& r : kRequired) {
        // Searching backwards from position 0 can match only at the start of the path, which makes
        // rfind a prefix test.
        const bool found = std::any_of(placed.begin(), placed.end(), [&](const Placed& p) {
            return p.cls == r.cls && p.path.rfind(r.where, 0) == 0;
        });
        if (!found) missing += std::string("\n  ") + r.cls + " on \"" + r.where + "...\" (" + r.what + ")";
    }
    EXPECT_TRUE(missing.empty()) << "placed on no object where it belongs:" << missing;
}

// Every view that does not report its own screen (the board reports its level, the
// practice boards their number) carries a screen name of its own.
TEST_F(PlacementTest, EveryViewNamesItsScreen) {
    // Called for building the game and its pop-ups; the list it returns is not needed here.
    everything();
    // Compared with the whole path, unlike the table above, so a view nested below one of these
    // still needs a name of its own.
    const std::set<std::string> reportItself = {"Game", "Practice1", "Practice2", "Practice3"};
    std::set<std::string> names;
    for (platform::View* v : h->root().getComponentsInChildren<platform::View>(true)) {
        const std::string path = v->gameObject().path();
        if (reportItself.count(path)) continue;
        SCOPED_TRACE(path);
        SetScreenName* s = v->gameObject().getComponent<SetScreenName>();
        // The pointer is used in the next line, so the test has to stop here when the component is
        // missing.
        ASSERT_NE(s, nullptr) << "the view sends no screen view";
        EXPECT_FALSE(s->name.empty());
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(names.insert(s->name).second) << "two views share the name " << s->name;
    }
    // Keeps the test from passing on an empty loop: if no views were found, every check above
    // would be skipped.
    EXPECT_GE(names.size(), 4u);
}

// The objects the game's components are handed in the game's data are in the game.
TEST_F(PlacementTest, ThePiecesHandedToComponentsAreInTheGame) {
    everything();
    struct Piece {
        const char* what;
        const platform::GameObject* object;
    };
    // The particle effect is a component, so its object is taken only if the pointer is set. Null
    // stands for a piece that was never handed over.
    const Piece pieces[] = {
        {"the ad manager's input blocker", g.ads->mouseHider},
        {"the ad manager's banner backdrop", g.ads->bannerBG},
        {"the museum's particle effect", g.museum.museum->ps ? &g.museum.museum->ps->gameObject() : nullptr},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.what);
        if (!p.object) {
            ADD_FAILURE() << "not set in the game's data";
            // The next pieces are still checked after one that is not set, so one run reports them
            // all.
            continue;
        }
        bool underCanvas = false;
        // Climbs from the piece itself to the top of its parents. An object that exists but was
        // never attached to the tree does not meet the root and fails.
        for (const platform::GameObject* o = p.object; o; o = o->parent())
            underCanvas = underCanvas || o == &h->root();
        EXPECT_TRUE(underCanvas);
    }
}

} // namespace
} // namespace flowtest
