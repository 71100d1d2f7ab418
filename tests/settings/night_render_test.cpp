// The night overlay as the player sees it: drawn over the settings view, its
// darkness is the saved option.
#include "SettingsScene.h"

#include "platform/render/Font.h"
#include "platform/render/OffscreenBackend.h"
#include "ui/NightMode.h"

#include <gtest/gtest.h>

namespace {

float brightness(platform::Color c) {
    return (c.r + c.g + c.b) / 3;
}

TEST(NightRender, TheOverlayDarkensTheScreenByTheChosenAmount) {
    std::string error;
    auto path = platform::findFont(platform::defaultFontDirs(), &error);
    std::unique_ptr<platform::Font> font = path ? platform::Font::open(*path, &error) : nullptr;
    if (!font) GTEST_SKIP() << error;

    SettingsScene t;
    t.open();
    t.h.run(0.6);
    platform::OffscreenBackend out(750, 1334, font.get());
    // A point on the view's background, away from every control.
    const int x = 30, y = 30;
    const float light = brightness(out.draw(t.h.world()).at(x, y));
    ASSERT_GT(light, 0.5f);
    out.save(t.h.dataDir() / "settings_day.png");

    t.s.nightMode->SetNightMode(0.5f);
    const float dark = brightness(out.draw(t.h.world()).at(x, y));
    EXPECT_NEAR(dark, light * 0.5f, 0.03f) << "a black overlay at alpha 0.5 halves the brightness";
    out.save(t.h.dataDir() / "settings_night.png");
}

} // namespace
