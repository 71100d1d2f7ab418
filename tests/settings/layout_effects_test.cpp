// The small visual-effect and layout components on the headless world.
#include "platform/engine/Harness.h"
#include "platform/services/Services.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "save/TavoroSaveManager.h"
#include "ui/ABWhiteSprite.h"
#include "ui/ABWhiteText.h"
#include "ui/Body2D.h"
#include "ui/ButtonForStatic.h"
#include "ui/CameraController.h"
#include "ui/FadeInTextPopup.h"
#include "ui/GokouSwitcer.h"
#include "ui/ModifyRT.h"
#include "ui/ModifySafeArea.h"
#include "ui/NiceButton.h"
#include "ui/PlayerController.h"
#include "ui/PopupSizer.h"
#include "ui/RenderTexture.h"
#include "ui/RotateConstant.h"
#include "ui/ScrollingBackground.h"
#include "ui/SetContentSize.h"
#include "ui/TweenPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using platform::Vec2;

namespace {

// Remote values from a table, answered at once.
class TableRemoteConfig : public platform::RemoteConfigService {
  public:
    // The callbacks here run before the call returns, so a test needs no waiting. Each is checked
    // first because calling an empty std::function throws.
    void setDefaults(std::vector<platform::RemoteDefault>, std::function<void()> done) override {
        if (done) done();
    }
    void fetch(double, std::function<void(platform::FetchStatus)> done) override {
        if (done) done(platform::FetchStatus::Success);
    }
    void activate(std::function<void(bool)> done) override {
        if (done) done(true);
    }
    // The map is keyed by std::string and its default comparison cannot search by string_view,
    // hence the temporary string. A key that is not in the table is still answered, and its source
    // is also given as Remote.
    platform::RemoteConfigValue getValue(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return {it == values.end() ? "" : it->second, platform::RemoteValueSource::Remote};
    }
    void setSettings(platform::RemoteConfigSettings) override {}
    std::map<std::string, std::string> values;
};

// Runs the pop-up with the delay switched on, switched off and set to text that is not a number,
// which counts as off. Only the delayed case goes on to time the fade and to open the pop-up a
// second time.
TEST(FadeInTextPopup, TheDelayedTextAndButtonAppearTwoSecondsLaterOverTenSteps) {
    struct Case {
        const char* name;
        const char* delayEnabled;
        bool delayed;
    };
    const Case cases[] = {{"delay on", "1", true}, {"delay off", "0", false}, {"not a number", "x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWorld h;
        platform::Services::reset();
        auto rc = std::make_unique<TableRemoteConfig>();
        // The table is filled before install, because the move hands the object over and leaves rc
        // null.
        rc->values["delay_enabled"] = c.delayEnabled;
        platform::Services::install(std::move(rc));
        auto& buttonObj = h->createObject("Close");
        auto& button = buttonObj.addComponent<platform::Button>();
        auto& popup = h->createObject("Message");
        // The pop-up stays inactive while its parts are added and the button is linked, so the
        // later setActive(true) is the opening it reacts to.
        popup.setActive(false);
        auto& text = popup.addComponent<platform::Text>("Wait");
        auto& fade = popup.addComponent<FadeInTextPopup>();
        fade.button = &button;
        h.frame();
        popup.setActive(true); // the pop-up opens
        // No frame runs between the activation and these checks, so the pop-up has to hide its
        // text and lock the button during setActive itself.
        EXPECT_EQ(text.alpha(), c.delayed ? 0.f : 1.f);
        EXPECT_EQ(button.interactable(), !c.delayed);
        if (!c.delayed) {
            // The early exit needs its own reset, or the table service would stay installed after
            // this case.
            platform::Services::reset();
            continue;
        }
        const double opened = h->time();
        h->advance(opened + 2.0 - h->time()); // fixed steps up to exactly 2 s: not yet
        EXPECT_EQ(text.alpha(), 0.f);
        int steps = 0;
        // The limit of 20 ends the loop if the fade never finishes; the step count below then
        // fails instead of the test hanging. The button has to stay locked until the text is fully
        // opaque, not merely visible.
        while (text.alpha() < 1 && steps < 20) {
            h->advance(platform::World::kFixedStep);
            ++steps;
            if (text.alpha() < 1) {
                EXPECT_FALSE(button.interactable());
            }
        }
        EXPECT_EQ(steps, 10);
        EXPECT_EQ(text.alpha(), 1.f);
        EXPECT_TRUE(button.interactable());
        // Opening it again starts over.
        popup.setActive(false);
        // The finished fade left alpha at 1 and the button unlocked, so both checks below fail
        // unless each opening sets the start state again.
        popup.setActive(true);
        EXPECT_EQ(text.alpha(), 0.f);
        EXPECT_FALSE(button.interactable());
        platform::Services::reset();
    }
}

TEST(PopupSizer, ScalesByTheWidthRatioExceptOnTheDesignScreen) {
    struct Case {
        const char* name;
        float w, h;
        float scale;
    };
    // The scale is the screen width over the design width of 750: 1080 / 750 = 1.44 and 640 / 750
    // is about 0.853. A tablet's width is first divided by 1.5, so 1536 becomes 1024, and 1024 /
    // 750 is about 1.365.
    const Case cases[] = {
        {"1080 x 1920 phone", 1080, 1920, 1.44f},
        {"the design screen", 750, 1334, 1},
        {"same width, taller", 750, 1624, 1},
        {"tablet 1536 x 2048 counts two thirds", 1536, 2048, 1536 / 1.5f / 750},
        {"small phone", 640, 1136, 640.f / 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument marks a tablet by its shape: 1536 / 2048 = 0.75 is above 0.74, while
        // 1080 / 1920 = 0.5625 is not. A returned 0 is read as unscaled, the same as 1.
        const float f = PopupSizer::ScaleFor(c.w, c.h, 750, 1334, c.w / c.h > 0.74f);
        EXPECT_FLOAT_EQ(f == 0 ? 1 : f, c.scale);
    }
}

// The pop-up is laid out on the canvas, so the window's size never scales it.
TEST(PopupSizer, AnyWindowGivesTheDesignSize) {
    for (auto [w, h] : {std::pair{1080.f, 1920.f}, std::pair{1920.f, 1080.f}, std::pair{1536.f, 2048.f}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        platform::HeadlessWorld world;
        // The window size is set before the pop-up exists, so PopupSizer already meets it when it
        // starts.
        world->screen().width = w;
        world->screen().height = h;
        auto& popup = world->createObject("Popup");
        popup.addComponent<PopupSizer>();
        world.frame();
        EXPECT_FLOAT_EQ(popup.rect().scale.x, 1);
        EXPECT_FLOAT_EQ(popup.rect().scale.y, 1);
    }
}

TEST(ModifySafeArea, AnchorsTheSidesAndBottomToTheSafeAreaAndTheTopAt97Percent) {
    struct Case {
        const char* name;
        platform::Rect safe;
        Vec2 min, max;
    };
    // Each safe area is x, y, width and height in pixels, and the anchors are fractions of the
    // screen. In the notch case the bottom is 68 / 2436, about 0.028. The top inset of 132 plays
    // no part: the safe area ends at 2304 / 2436, about 0.946, yet the top anchor stays at 0.97.
    // In the last case the right edge is 44 + 662 = 706, and 706 / 750 is about 0.941.
    const Case cases[] = {
        {"no insets", {0, 0, 750, 1334}, {0, 0}, {1, 0.97f}},
        {"a notch and a home bar", {0, 68, 1125, 2436 - 68 - 132}, {0, 68.f / 2436}, {1, 0.97f}},
        {"side insets in landscape-like bars",
         {44, 21, 750 - 88, 1300},
         {44.f / 750, 21.f / 1334},
         {706.f / 750, 0.97f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessWorld h;
        // The screen size is picked from the safe width: 1125 means 1125 x 2436, and the other
        // cases use 750 x 1334. The safe width cannot serve as the screen width, since side insets
        // make it 662 in the last case.
        h->screen().width = c.safe.width == 1125 ? 1125 : 750;
        h->screen().height = c.safe.width == 1125 ? 2436 : 1334;
        h->screen().safeArea = c.safe;
        auto& panel = h->createObject("Panel");
        panel.addComponent<ModifySafeArea>();
        // No frame has run yet, so the anchors must be in place as soon as addComponent returns.
        EXPECT_NEAR(panel.rect().anchorMin.x, c.min.x, 1e-5);
        EXPECT_NEAR(panel.rect().anchorMin.y, c.min.y, 1e-5);
        EXPECT_NEAR(panel.rect().anchorMax.x, c.max.x, 1e-5);
        EXPECT_NEAR(panel.rect().anchorMax.y, c.max.y, 1e-5);
    }
}

// The target has the window's pixels; the camera draws onto the portrait canvas.
TEST(ModifyRT, TheTargetTakesTheWindowsPixelsAndTheCameraTheCanvasShape) {
    platform::HeadlessWorld h;
    h->screen().width = 1920; // a landscape window
    h->screen().height = 1080;
    RenderTexture texture;
    auto& camObj = h->createObject("Camera3D");
    auto& cam = camObj.addComponent<platform::Camera>();
    // The texture is linked after the component is added but before the first frame, which is
    // early enough for ModifyRT to size it.
    camObj.addComponent<ModifyRT>().renderTexture = &texture;
    h.frame();
    EXPECT_EQ(texture.width, 1920);
    EXPECT_EQ(texture.height, 1080);
    EXPECT_EQ(cam.targetWidth(), 1920);
    EXPECT_EQ(cam.targetHeight(), 1080);
    // 750 / 1334 is about 0.56, while the window's own 1920 / 1080 is about 1.78, so this fails if
    // the camera takes its shape from the target.
    EXPECT_FLOAT_EQ(cam.aspect(), 750.f / 1334);
}

TEST(SetContentSize, CellsAreSquaresAThirdOfTheWidth) {
    platform::HeadlessWorld h;
    auto& grid = h->createObject("Grid");
    // 600 / 3 = 200 for both sides of a cell. The height of 900 has no influence; a third of it
    // would be 300.
    grid.rect().sizeDelta = {600, 900};
    auto& layout = grid.addComponent<platform::GridLayout>();
    grid.addComponent<SetContentSize>();
    h.frame();
    EXPECT_FLOAT_EQ(layout.cellSize().x, 200);
    EXPECT_FLOAT_EQ(layout.cellSize().y, 200);
}

TEST(TweenPlayer, HiddenUntilPlayThenEveryAnimationRunsFromItsStart) {
    platform::HeadlessWorld h;
    auto& pic = h->createObject("WallPicture");
    auto& img = pic.addComponent<platform::Image>();
    int made = 0;
    // The maker is called each time an animation starts, so counting its calls shows how many
    // starts there were.
    platform::TweenAnimation::Maker maker = [&made](platform::GameObject& o) {
        ++made;
        return platform::Tweens::scaleTo(o, 1.2f, 0.3);
    };
    auto& a1 = pic.addComponent<platform::TweenAnimation>(maker);
    auto& a2 = pic.addComponent<platform::TweenAnimation>(maker);
    auto& player = pic.addComponent<TweenPlayer>();
    h.frame();
    EXPECT_FALSE(img.enabled());
    EXPECT_FALSE(a1.enabled());
    EXPECT_FALSE(a2.enabled());
    player.Play();
    EXPECT_TRUE(img.enabled());
    EXPECT_TRUE(a1.isPlaying());
    EXPECT_TRUE(a2.isPlaying());
    // Two animations and one Play give exactly 2, which also proves that neither animation started
    // during the first frame.
    EXPECT_EQ(made, 2);
    // 0.1 of the 0.3 seconds pass, so both tweens are still running when Play is called again.
    // Each is made anew rather than left to continue, which brings the count to 4.
    h.run(0.1);
    player.Play(); // again: both restart
    EXPECT_EQ(made, 4);
}

TEST(NiceButton, APressActsOnceAndTheReleaseDoesNothing) {
    platform::HeadlessWorld h;
    auto& obj = h->createObject("Next");
    obj.rect().sizeDelta = {200, 100};
    obj.addComponent<platform::Image>();
    auto& button = obj.addComponent<platform::Button>();
    auto& viewButton = obj.addComponent<platform::ViewButton>();
    obj.addComponent<NiceButton>();
    // The object carries two kinds of button, each with its own listeners, so each gets its own
    // counter; one touch must reach both once.
    int taps = 0, uiTaps = 0;
    button.onClick().addListener([&] { ++taps; });
    viewButton.onClick().addListener([&] { ++uiTaps; });
    auto& input = platform::EventSystem::of(h.world());
    h.frame();
    // Press and release are queued in separate frames so that the counts can be read while the
    // finger is still down.
    input.queuePressOn(obj);
    h.frame();
    EXPECT_EQ(taps, 1) << "on touch-down";
    EXPECT_EQ(uiTaps, 1);
    input.queueReleaseOn(obj);
    h.frame();
    EXPECT_EQ(taps, 1) << "lifting the finger is not a second tap";
    EXPECT_EQ(uiTaps, 1);
    button.setInteractable(false);
    input.queueTapOn(obj);
    h.frame();
    EXPECT_EQ(taps, 1) << "a button that is not interactable stays quiet";
}

TEST(ButtonForStatic, KeepsTheDataListenersDropsTheRunTimeOnesAndVibrates) {
    platform::HeadlessWorld h;
    platform::Services::reset();
    auto v = std::make_unique<platform::RecordingVibration>();
    auto* vibration = v.get();
    platform::Services::install(std::move(v));
    // install takes ownership, so the raw pointer taken above is what the test reads with. It is
    // valid only until Services::reset.
    auto& obj = h->createObject("Static");
    obj.rect().sizeDelta = {200, 100};
    obj.addComponent<platform::Image>();
    auto& button = obj.addComponent<platform::Button>();
    int data = 0, runtime = 0;
    // Both listeners are added before ButtonForStatic starts: the persistent one must survive it,
    // and the run-time one must be gone by the click.
    button.onClick().addPersistentListener([&] { ++data; });
    button.onClick().addListener([&] { ++runtime; });
    obj.addComponent<ButtonForStatic>();
    h.frame();
    button.click();
    EXPECT_EQ(data, 1);
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(vibration->requests().size(), 1u);
    platform::Services::reset();
}

TEST(ABWhite, TheFlagPicksTheLookWhenTheObjectBecomesActive) {
    platform::HeadlessWorld h;
    // The two pictures have the same size, and the checks compare which picture object the image
    // holds, not its pixels.
    auto white = std::make_shared<const platform::Picture>(2, 2, platform::Color::white());
    auto own = std::make_shared<const platform::Picture>(2, 2, platform::Color(0, 0, 0));
    auto& obj = h->createObject("Label");
    auto& text = obj.addComponent<platform::Text>("A");
    text.setColor({0.2f, 0.3f, 0.4f, 0.5f});
    auto& img = obj.addComponent<platform::Image>();
    img.setPicture(own);
    obj.addComponent<ABWhiteText>();
    obj.addComponent<ABWhiteSprite>().white = white;
    h.frame();
    EXPECT_EQ(text.color(), platform::Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(img.picture(), own);
    // The flags are static and shared by all instances. Setting them changes nothing by itself;
    // the look is chosen on activation, hence the switch off and on again.
    ABWhiteText::IsWhiteMode = ABWhiteSprite::IsWhiteMode = true;
    obj.setActive(false);
    obj.setActive(true);
    EXPECT_EQ(text.color(), platform::Color(1, 1, 1, 0.5f)) << "alpha kept";
    EXPECT_EQ(img.picture(), white);
    // Going back must restore the original colour and picture, so both components have to remember
    // them. It also keeps the static flags from leaking into later tests.
    ABWhiteText::IsWhiteMode = ABWhiteSprite::IsWhiteMode = false;
    obj.setActive(false);
    obj.setActive(true);
    EXPECT_EQ(text.color(), platform::Color(0.2f, 0.3f, 0.4f, 0.5f));
    EXPECT_EQ(img.picture(), own);
}

TEST(GokouSwitcer, FollowsTheVibrationOptionFrameByFrame) {
    platform::HeadlessWorld h;
    TavoroSaveManager::SaveData().option.enable_vibration = true;
    auto& obj = h->createObject("Gokou");
    auto& main = h->createObject("Main", &obj).addComponent<platform::PictureRenderer>();
    auto& sub = h->createObject("Sub", &obj).addComponent<platform::PictureRenderer>();
    auto& sw = obj.addComponent<GokouSwitcer>();
    sw.main = &main;
    sw.sub = &sub;
    h.frame();
    EXPECT_TRUE(main.enabled());
    EXPECT_FALSE(sub.enabled());
    // Only the saved option changes here; the object is not reactivated or told, so the next frame
    // has to read the option again.
    TavoroSaveManager::SaveData().option.enable_vibration = false;
    h.frame();
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(sub.enabled());
}

TEST(RotateConstant, TurnsByItsSpeedEveryFixedStep) {
    platform::HeadlessWorld h;
    auto& canvasObj = h->createObject("Sun");
    // The two objects cover both ways to turn: this one has no WorldTransform and turns its rect,
    // while the coin turns its WorldTransform around z. The coin keeps the default speed, which
    // the last check shows to be 1 per step.
    canvasObj.addComponent<RotateConstant>().speed = 2;
    auto& worldObj = h->createObject("Coin");
    worldObj.addComponent<platform::WorldTransform>();
    worldObj.addComponent<RotateConstant>();
    h.frame(); // starts them
    // The baselines are taken after the starting frame, so any steps that frame ran do not count.
    // Comparing with the measured number of steps avoids assuming how many fit into a second.
    const auto before = h->fixedStepCount();
    const float r0 = canvasObj.rect().rotation;
    const float z0 = worldObj.getComponent<platform::WorldTransform>()->eulerAngles().z;
    h.run(1);
    const float steps = float(h->fixedStepCount() - before);
    EXPECT_FLOAT_EQ(canvasObj.rect().rotation - r0, 2 * steps);
    EXPECT_FLOAT_EQ(worldObj.getComponent<platform::WorldTransform>()->eulerAngles().z - z0, steps);
}

TEST(Runner, ThePlayerRunsAndTheCameraFollowsAlongXOnly) {
    platform::HeadlessWorld h;
    auto& player = h->createObject("Player");
    player.addComponent<platform::WorldTransform>(platform::Vec3{0, 3, 0});
    // The run needs a body, and its velocity starts at zero, so the distance covered comes from
    // PlayerController.
    player.addComponent<Body2D>().velocity = {0, 0};
    player.addComponent<PlayerController>().moveSpeed = 5;
    auto& cam = h->createObject("Camera");
    cam.addComponent<platform::Camera>();
    cam.addComponent<CameraController>();
    h.frame();
    h.run(2);
    const auto p = player.getComponent<platform::WorldTransform>()->position();
    const auto c = cam.getComponent<platform::WorldTransform>()->position();
    // 5 units per second for 2 seconds is 10. The tolerance of 0.2 units equals 0.04 seconds of
    // running, which leaves room for a start or end between steps.
    EXPECT_NEAR(p.x, 10, 0.2);
    EXPECT_FLOAT_EQ(p.y, 3);
    EXPECT_NEAR(c.x, p.x, 1e-4) << "the camera started at x 0 like the player";
    // The player runs at y 3, so a camera that also followed y would not stay at 0.
    EXPECT_FLOAT_EQ(c.y, 0);
    EXPECT_FLOAT_EQ(c.z, -10);
}

TEST(ScrollingBackground, LayersLeapFrogAroundTheCameraBothWays) {
    platform::HeadlessWorld h;
    auto& camObj = h->createObject("Camera");
    auto& cam = camObj.addComponent<platform::Camera>();
    auto& bg = h->createObject("Background");
    // Places the layers at x -20, 0 and 20, one background size apart, so that they join without
    // gaps.
    for (int i = 0; i < 3; ++i)
        h->createObject("Layer" + std::to_string(i), &bg)
            .addComponent<platform::WorldTransform>(platform::Vec3{float(i) * 20 - 20, 0, 0});
    auto& s = bg.addComponent<ScrollingBackground>();
    s.scrolling = true;
    s.backgroundSize = 20;
    s.viewZone = 5;
    h.frame();
    // Looks a layer up by its child index, which does not change when layers leap, so x(0) follows
    // the same layer throughout.
    auto x = [&](int i) {
        return bg.child(size_t(i)).getComponent<platform::WorldTransform>()->position().x;
    };
    EXPECT_EQ(s.leftIndex, 0);
    EXPECT_EQ(s.rightIndex, 2);

    // The right layer's trigger lies at 20 - 5 = 15, and 16 is past it. Layer 0 goes one size
    // beyond the right layer, to 20 + 20 = 40, which leaves layer 1 as the leftmost.
    cam.setPosition({16, 0, -10}); // within 5 of the right layer at 20
    h.frame();
    EXPECT_FLOAT_EQ(x(0), 40) << "the left layer leaps to the right";
    EXPECT_EQ(s.leftIndex, 1);
    EXPECT_EQ(s.rightIndex, 0);

    // Layer 1 at 0 is now the leftmost and layer 0 at 40 the rightmost. The camera has moved
    // beyond the left one, so layer 0 goes to 0 - 20 = -20 and the indices return to their
    // starting values.
    cam.setPosition({-6, 0, -10}); // within 5 of the left layer at 0
    h.frame();
    EXPECT_FLOAT_EQ(x(0), -20) << "the right layer leaps back to the left";
    EXPECT_EQ(s.leftIndex, 0);
    EXPECT_EQ(s.rightIndex, 2);
}

TEST(ScrollingBackground, ParallaxDriftsAgainstTheCamera) {
    platform::HeadlessWorld h;
    auto& camObj = h->createObject("Camera");
    auto& cam = camObj.addComponent<platform::Camera>();
    auto& bg = h->createObject("Background");
    bg.addComponent<platform::WorldTransform>();
    h->createObject("Layer", &bg).addComponent<platform::WorldTransform>(platform::Vec3{0, 0, 5});
    auto& s = bg.addComponent<ScrollingBackground>();
    s.paralax = true;
    s.paralaxSpeed = 0.5f;
    // This frame lets the component take the camera's x as its baseline, before the move that is
    // measured.
    h.frame();
    cam.setPosition({4, 0, -10});
    h.frame();
    // The camera moved by 4, and 4 * 0.5 = 2 against its direction gives -2. The child layer is
    // carried along by its parent and must end at -2 as well, not be shifted a second time.
    EXPECT_FLOAT_EQ(bg.getComponent<platform::WorldTransform>()->position().x, -2);
    EXPECT_FLOAT_EQ(bg.child(0).getComponent<platform::WorldTransform>()->position().x, -2);
    // The drift comes from the camera's change since the last frame, not from its position;
    // otherwise a second frame at x 4 would add another -2 and give -4.
    h.frame();
    EXPECT_FLOAT_EQ(bg.getComponent<platform::WorldTransform>()->position().x, -2)
        << "no camera move, no drift";
}

} // namespace
