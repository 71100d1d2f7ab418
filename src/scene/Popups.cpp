#include "scene/Popups.h"

#include "museum/ArtworkPopup.h"
#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "scene/FlowWidgets.h"
#include "scene/SettingsView.h"
#include "ui/FadeInTextPopup.h"
#include "ui/SetTextFromDictionary.h"

#include <optional>
#include <string>
#include <vector>

using platform::GameObject;
using platform::Vec2;

namespace scene {

namespace {

// --- Layout: the card and its rows, from the card's centre ---
constexpr Vec2 kCardSize{620, 520};
constexpr Vec2 kMessageSize{540, 140}; // a two-line sentence of the word table, each line whole, clear of the card's edge
constexpr float kTitleY = 170, kMessageY = 40, kButtonsY = -170;
// The new-artwork card is taller: the picture on offer sits between the title and the message.
constexpr Vec2 kArtworkCardSize{620, 800};
constexpr float kArtworkTitleY = 320, kArtworkPictureY = 110, kArtworkMessageY = -110, kArtworkButtonsY = -300;
constexpr Vec2 kArtworkPictureSize{260, 260};

// A text either from the word table (kept there by SetTextFromDictionary) or written here.
struct Caption {
    std::string text;
    std::optional<Words> word;
    Caption(std::string t) : text(std::move(t)) {} // NOLINT: a plain text converts
    Caption(const char* t) : text(t) {}            // NOLINT
    Caption(Words w) : text(LanguageDictionary::getWord(w)), word(w) {} // NOLINT
};

void keepWord(platform::Text& label, const Caption& c) {
    if (c.word) label.gameObject().addComponent<SetTextFromDictionary>().word = *c.word;
}

struct Choice {
    const char* name;
    Caption caption;
    platform::Color colour;
    bool waits = false; // appears (and works) only after the delay of "delay_enabled"
};

struct DialogLook {
    Vec2 card = kCardSize;
    float titleY = kTitleY, messageY = kMessageY, buttonsY = kButtonsY;
    bool artwork = false; // shows the picture of the level on the board
};

// A card with a title, a message and its buttons in a row; optionally a close button.
// A back (Escape) presses the close button, else choice `backChoice` (the decline).
platform::Template dialog(const char* name, Caption title, Caption message, std::vector<Choice> choices,
                          bool closeButton, DialogLook look = {}, size_t backChoice = 0) {
    return {name, [=](GameObject& root) {
                platform::World& w = root.world();
                root.rect().stretch();
                flow::panel(root, platform::Color::black().withAlpha(0.45f),
                            true); // blocks the screen behind
                auto& popup = root.addComponent<platform::Popup>();
                GameObject& card = flow::box(w, root, "Card", {0, 0}, look.card);
                flow::card(w, card, platform::Color::white(), true);
                keepWord(flow::label(w, card, "Title", title.text, {0, look.titleY}, {560, 80}, 48), title);
                auto& text = flow::label(w, card, "Message", message.text, {0, look.messageY}, kMessageSize, 30, kInkSoft);
                text.setBestFit(true);
                text.setBestFitRange(20, 30);
                flow::grows(text, 36, 28);
                keepWord(text, message);
                if (look.artwork) {
                    GameObject& pic = flow::box(w, card, "Artwork", {0, kArtworkPictureY}, kArtworkPictureSize);
                    auto& image = pic.addComponent<platform::Image>();
                    image.setPreserveAspect(true);
                    card.addComponent<ArtworkPopup>().stageImage = &image;
                }
                const float width = choices.size() > 1 ? 260.f : 360.f;
                for (size_t i = 0; i < choices.size(); ++i) {
                    const float x = choices.size() > 1 ? (i == 0 ? -145.f : 145.f) : 0.f;
                    platform::Button& b = flow::captionButton(w, card, choices[i].name, choices[i].caption.text,
                                                              {x, look.buttonsY}, {width, 100}, choices[i].colour);
                    auto& caption = *b.gameObject().findChild("Label")->getComponent<platform::Text>();
                    keepWord(caption, choices[i].caption);
                    if (choices[i].waits) caption.gameObject().addComponent<FadeInTextPopup>().button = &b;
                    popup.addButton(b);
                    if (i == backChoice && !closeButton) popup.setBackButton(b);
                }
                if (closeButton)
                    popup.setCloseButton(
                        flow::iconButton(w, card, "Close", "ui/icon_close", {262, 212}, {72, 72}, kInkSoft));
            }};
}

} // namespace

void registerFlowPopups(platform::World& world) {
    auto& popups = platform::PopupManager::of(world);
    popups.registerTemplate(dialog("GameOver", Words::NoLifeTitle,
                                   flow::say("ライフがなくなりました", "You have no lives left."),
                                   {{"Restart", Words::NoLifeRestart, kInkSoft},
                                    {"Recover", Words::NoLifeHeart, kTeal}},
                                   true));
    popups.registerTemplate(dialog("NoVideo", Words::NoVideoTitle, Words::NoVideoMessage, {{"OK", "OK", kTeal}}, false));
    popups.registerTemplate(dialog(kResetProgressPopup, flow::say("やり直しますか？", "Reset progress?"),
                                   flow::say("解いたレベル、コイン、作品がすべて消えます。",
                                             "Every solved level, coin and artwork will be lost."),
                                   {{"No", flow::say("いいえ", "No"), kInkSoft},
                                    {"Yes", flow::say("リセット", "Reset"), kCoral}},
                                   false));
    DialogLook artwork;
    artwork.card = kArtworkCardSize;
    artwork.titleY = kArtworkTitleY;
    artwork.messageY = kArtworkMessageY;
    artwork.buttonsY = kArtworkButtonsY;
    artwork.artwork = true;
    // "No thanks" waits a moment, so the offer is seen before it can be waved away.
    popups.registerTemplate(dialog("NewArtWork", flow::say("新しい作品", "New artwork"),
                                   flow::say("この絵を美術館に飾りませんか？", "Take this picture for your museum?"),
                                   {{"LoseIt", flow::say("いらない", "No thanks"), kInkSoft, true},
                                    {"Get", flow::say("動画でもらう", "Get it (video)"), kCoral}},
                                   false, artwork));
}

} // namespace scene
