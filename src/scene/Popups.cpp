#include "scene/Popups.h"

#include "platform/views/Popup.h"
#include "platform/views/PopupManager.h"
#include "scene/FlowWidgets.h"
#include "scene/SettingsView.h"

#include <string>
#include <vector>

using platform::GameObject;

namespace scene {

namespace {

struct Choice {
    const char* name;
    std::string caption;
    platform::Color colour;
};

// A card with a title, a message and its buttons in a row; optionally a close button.
// A back (Escape) presses the close button, else choice `backChoice` (the decline).
platform::Template dialog(const char* name, std::string title, std::string message,
                          std::vector<Choice> choices, bool closeButton, size_t backChoice = 0) {
    return {name, [=](GameObject& root) {
                platform::World& w = root.world();
                root.rect().stretch();
                flow::panel(root, platform::Color::black().withAlpha(0.45f),
                            true); // blocks the screen behind
                auto& popup = root.addComponent<platform::Popup>();
                GameObject& card = flow::box(w, root, "Card", {0, 0}, {620, 520});
                flow::card(w, card, platform::Color::white(), true);
                flow::label(w, card, "Title", title, {0, 170}, {560, 80}, 48);
                flow::label(w, card, "Message", message, {0, 40}, {560, 140}, 32, kInkSoft);
                const float width = choices.size() > 1 ? 260.f : 360.f;
                for (size_t i = 0; i < choices.size(); ++i) {
                    const float x = choices.size() > 1 ? (i == 0 ? -145.f : 145.f) : 0.f;
                    auto& b = flow::captionButton(w, card, choices[i].name, choices[i].caption, {x, -170},
                                                  {width, 100}, choices[i].colour);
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
    popups.registerTemplate(dialog("GameOver", flow::say("ゲームオーバー", "GAME OVER"),
                                   flow::say("ライフがなくなりました", "You have no lives left."),
                                   {{"Restart", flow::say("やり直す", "Restart"), kInkSoft},
                                    {"Recover", flow::say("動画でライフ+1", "+1 life (video)"), kTeal}},
                                   true));
    popups.registerTemplate(
        dialog("NoVideo", flow::say("動画がありません", "No video"),
               flow::say("いまは動画を再生できません", "No video is available right now."),
               {{"OK", "OK", kTeal}}, false));
    popups.registerTemplate(dialog(kResetProgressPopup, flow::say("やり直しますか？", "Reset progress?"),
                                   flow::say("解いたレベル、コイン、作品がすべて消えます。",
                                             "Every solved level, coin and artwork will be lost."),
                                   {{"No", flow::say("いいえ", "No"), kInkSoft},
                                    {"Yes", flow::say("リセット", "Reset"), kCoral}},
                                   false));
    popups.registerTemplate(
        dialog("NewArtWork", flow::say("新しい作品", "New artwork"),
               flow::say("この絵を美術館に飾りませんか？", "Take this picture for your museum?"),
               {{"LoseIt", flow::say("いらない", "No thanks"), kInkSoft},
                {"Get", flow::say("動画でもらう", "Get it (video)"), kCoral}},
               false));
}

} // namespace scene
