/*
 * Builds the coin side of the board screen from code and wires it together. attachCoins lays out
 * the hint button and the clear screen's reward, makes the burst, then adds one CoinSystem to the
 * board's object and hands it pointers to those pieces. Two coordinate systems meet here: labels
 * and buttons sit on the canvas, while flying pieces are world-space pictures, so burst endpoints
 * are read from the finished layout and converted through the camera. That makes the order matter:
 * place the labels, get the camera, convert, create the burst, wire the controller.
 */
#include "scene/CoinView.h"
#include "board/BoardCursor.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"

#include "board/TavoroField.h"
#include "museum/Coin.h"
#include "museum/CoinCounter.h"
#include "museum/CoinEffect.h"
#include "museum/CoinRules.h"
#include "museum/CoinSystem.h"
#include "platform/render/ArtKit.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTransform.h"

#include <cmath>
#include <numbers>
#include <string>

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::Vec2;
using platform::Vec3;

namespace scene {

namespace {


// Coin pieces fly at this depth, in front of the canvas.
constexpr float kCoinDepth = -1;
// The coins' camera: one world unit is this many canvas units at the pieces' depth,
// so the burst radii (6 and 10 units) spread across the screen.
constexpr float kUnitsPerWorldUnit = 60;
constexpr float kCoinPieceSize = 56; // canvas units of one piece at scale 1

// `anchor` is a fraction of the parent's rectangle and `pos` an offset from that point in canvas
// units: {1, 0} with {-110, 190} lies 110 left of and 190 above the bottom right corner.
void place(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto& rt = o.rect();
    rt.setAnchors(anchor);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
}

Text& addText(GameObject& o, const std::string& s, float size, Color c) {
    auto& t = o.addComponent<Text>(s, size);
    t.setColor(c);
    return t;
}

// A looping scale pulse, as the attention and bulb animations of the game's data.
platform::Animation& addPulse(GameObject& o, const char* state, float length, float amount) {
    auto& anim = o.addComponent<platform::Animation>();
    // The sine is zero at t = 0 and t = 1, so the loop restarts without a jump. With amount 0.15
    // the scale is 1.15 at t = 0.25 and 0.85 at t = 0.75. `amount` is captured by value because
    // the state outlives this call.
    anim.addState({state, length, true, [amount](GameObject& obj, float t) {
                       const float s = 1 + amount * std::sin(2 * std::numbers::pi_v<float> * t);
                       obj.rect().scale = {s, s, 1};
                   }});
    return anim;
}

// An existing main camera is returned as it is; the distance below is set just on a camera created
// here.
platform::Camera& coinCamera(platform::World& world) {
    if (platform::Camera* cam = platform::Camera::main(world)) return *cam;
    GameObject& o = world.createObject("CoinCamera");
    auto& cam = o.addComponent<platform::Camera>();
    // The bracket is the depth gap between camera and pieces: a camera at z = -10 would give 60 *
    // 9 = 540. It is positive only while the camera's z is below kCoinDepth.
    cam.setDistance(kUnitsPerWorldUnit * (kCoinDepth - cam.position().z));
    return cam;
}

// The world point at depth `z` that `camera` shows at canvas point `p`.
Vec3 canvasToWorld(const platform::Camera& camera, Vec2 p, float z) {
    const Vec3 c = camera.position();
    float s = 1;
    // Projects the point straight ahead of the camera just to learn the scale at depth `z`; the
    // projected position itself is dropped.
    camera.worldToCanvas({c.x, c.y, z}, &s);
    // Keeps the division below from dividing by zero or mirroring the offset.
    if (s <= 0) s = 1;
    // {375, 667} is the canvas point that maps onto the camera's own x and y. At scale 60, canvas
    // point {120, 1244} gives an offset of about {-4.25, 9.62} world units.
    const Vec2 off = (p - Vec2{375, 667}) / s;
    return {c.x + off.x, c.y + off.y, z};
}

// Holds a burst's own piece template (pieces that fly to its balance label).
class PieceTemplate : public platform::Component {
  public:
    platform::Template tpl;
};

} // namespace

// Made on the first call and kept for the whole run, so the reference may be held. The builder
// leaves the piece's goal alone; makeCoinEffect sets it per burst.
const platform::Template& coinPieceTemplate() {
    static const platform::Template tpl{"Coin", [](GameObject& root) {
                                            // world units: the camera's perspective brings it to canvas size
                                            const float size = kCoinPieceSize / kUnitsPerWorldUnit;
                                            // 56 / 60 gives a piece about 0.93 world units wide.
                                            root.rect().sizeDelta = {size, size};
                                            auto& pr = root.addComponent<platform::PictureRenderer>();
                                            pr.setPicture(picture(root.world(), kCoinPicture, kGold));
                                            pr.setSortingOrder(100);
                                            root.addComponent<platform::WorldTransform>();
                                            root.addComponent<Coin>();
                                        }};
    return tpl;
}

// Reuses the label's Text with its styling when there is one. Each call adds another CoinCounter,
// so call it once per label.
CoinCounter& attachCoinCounter(GameObject& label) {
    auto& counter = label.addComponent<CoinCounter>();
    counter.coinText = label.getComponent<Text>();
    if (!counter.coinText) counter.coinText = &label.addComponent<Text>("0", 36);
    return counter;
}

CoinEffect& makeCoinEffect(platform::World& world, GameObject& parent, Vec3 from, Vec3 to) {
    // Called for its side effect: world-space pieces need a camera to be seen.
    coinCamera(world);
    GameObject& o = child(world, parent, "CoinEffect");
    o.rect().stretch();
    auto& effect = o.addComponent<CoinEffect>();
    effect.pos = from;
    // Every piece of this burst flies to `to`; the template lives as long as the burst.
    auto& holder = o.addComponent<PieceTemplate>();
    // `to` is copied into the builder, which runs after this function has returned. The shared
    // builder goes first because it adds the Coin whose goal is then set.
    holder.tpl = {"Coin", [to](GameObject& root) {
                      coinPieceTemplate().build(root);
                      if (auto* c = root.getComponent<Coin>()) c->goalPos = to;
                  }};
    // The effect gets a bare pointer into the holder, which sits on the same object.
    effect.coinTemplate = &holder.tpl;
    return effect;
}

CoinSystem& attachCoins(platform::World& world, GameObject& view, TavoroField& field) {
    // Checked before anything is created, so a repeated call adds no second set of buttons or list
    // entries.
    if (auto* existing = field.gameObject().getComponent<CoinSystem>()) return *existing;
    // --- Balance label ---
    CoinCounter* counter = nullptr;
    // Without a panel `counter` stays null and is passed on as null to the CoinSystem.
    if (GameObject* panel = field.coinCounter) {
        GameObject* label = panel->findChild("Label");
        counter = &attachCoinCounter(label ? *label : *panel);
    }

    // --- Hint button: coin marker and bulb ---
    GameObject& hint = child(world, view, "HintButton");
    place(hint, {1, 0}, {-110, 190}, {110, 110});
    auto& hintImage = hint.addComponent<Image>(kTeal);
    hintImage.setPicture(picture(world, kHintPicture, kTeal));
    auto& hintButton = hint.addComponent<platform::Button>();
    hintButton.setTargetGraphic(&hintImage);
    GameObject& bulb = child(world, hint, "Denkyu");
    place(bulb, {0.5f, 0.5f}, {0, 6}, {64, 64});
    Image& bulbImage = bulb.addComponent<Image>(Color::white());
    bulbImage.setPicture(picture(world, kBulbPicture, kGold));
    // The bulb covers part of the button; taps on it must reach the hint image beneath.
    bulbImage.setRaycastTarget(false);
    auto& bulbAnim = addPulse(bulb, "Denkyu", 0.5f, 0.15f);
    GameObject& coinMode = child(world, hint, "CoinMode");
    place(coinMode, {0.5f, 0}, {0, 0}, {96, 36});
    Image& badge = coinMode.addComponent<Image>(kCard);
    badge.setPicture(picture(world, kBadgePicture, kCard));
    badge.setSlice(platform::ArtKit::slice(kBadgePicture));
    badge.setRaycastTarget(false);
    GameObject& priceIcon = child(world, coinMode, "Icon");
    place(priceIcon, {0, 0.5f}, {18, 0}, {26, 26});
    Image& priceCoin = priceIcon.addComponent<Image>(Color::white());
    priceCoin.setPicture(picture(world, kCoinPicture, kGold));
    priceCoin.setRaycastTarget(false);
    GameObject& price = child(world, coinMode, "Price");
    place(price, {0.5f, 0.5f}, {12, 0}, {64, 36});
    addText(price, std::to_string(CoinRules::kHintPrice), 24, kInk);
    field.hideWhenClear.push_back(&hint);

    // --- Clear screen: the reward and the x4 button ---
    GameObject& clear = child(world, view, "ClearCoins");
    place(clear, {0.5f, 0}, {0, 330}, {560, 220});
    GameObject& profit = child(world, clear, "ProfitCoin");
    place(profit, {0.5f, 1}, {0, -40}, {400, 70});
    Text& profitText = addText(profit, "+ 0", 56, kInk);
    GameObject& more = child(world, clear, "MoreCoinButton");
    // The centre is 330 - 110 + 60 = 280 above the view's bottom, so the button spans 225 to 335.
    // NextButton, added in GameView.cpp, reaches up to 165 + 55 = 220, which leaves 5 units
    // between them.
    place(more, {0.5f, 0}, {0, 60}, {420, 110});
    auto& moreImage = more.addComponent<Image>(kCoral);
    moreImage.setPicture(picture(world, kMoreCoinPicture, kCoral));
    moreImage.setSlice(platform::ArtKit::slice(kMoreCoinPicture));
    auto& moreButton = more.addComponent<platform::Button>();
    moreButton.setTargetGraphic(&moreImage);
    auto& moreAnim = addPulse(more, "Attention", 1.0f, 0.05f);
    GameObject& video = child(world, more, "Video"); // the reward comes after a video
    place(video, {0.5f, 0.5f}, {-168, 1}, {52, 52});
    Image& videoIcon = video.addComponent<Image>(Color::white());
    videoIcon.setPicture(picture(world, "ui/icon_video", Color::white()));
    videoIcon.setRaycastTarget(false);
    GameObject& moreLabel = child(world, more, "Label");
    place(moreLabel, {0.5f, 0.5f}, {-90, 0}, {160, 80});
    // Just a caption; no factor is calculated here.
    Text& moreLabelText = addText(moreLabel, "x4", 48, Color::white());
    GameObject& totalIcon = child(world, more, "Icon");
    place(totalIcon, {0.5f, 0.5f}, {-10, 0}, {56, 56});
    Image& totalCoin = totalIcon.addComponent<Image>(Color::white());
    totalCoin.setPicture(picture(world, kCoinPicture, kGold));
    totalCoin.setRaycastTarget(false);
    GameObject& total = child(world, more, "Total");
    place(total, {0.5f, 0.5f}, {95, 0}, {150, 80});
    Text& totalText = addText(total, "0", 48, Color::white());
    field.showWhenClear.push_back(&clear);
    clear.setActive(false);

    // --- Burst: from the reward text to the balance label ---
    platform::Camera& cam = coinCamera(world);
    // Read once, at build time: moving the reward text or the balance panel later does not move
    // the burst's ends.
    const Vec3 from = canvasToWorld(cam, profit.canvasCenter(), kCoinDepth);
    // Without a balance panel the pieces fly to a fixed canvas point instead.
    const Vec2 goalCanvas = field.coinCounter ? field.coinCounter->canvasCenter() : Vec2{120, 1244};
    const Vec3 to = canvasToWorld(cam, goalCanvas, kCoinDepth);
    CoinEffect& effect = makeCoinEffect(world, view, from, to);

    // --- The controller, on the board's object ---
    auto& coins = field.gameObject().addComponent<CoinSystem>();
    coins.field = &field;
    coins.hintCoinModeObject = &coinMode;
    coins.hintDenkyu = &bulbAnim;
    coins.clearCoinText = &totalText;
    coins.profitCoinText = &profitText;
    coins.coinEffect = &effect;
    coins.coinCounter = counter;
    // The total's Text is reachable both here and through clearCoinText. The video icon is in
    // neither list.
    coins.moreCoinText = {&moreLabelText, &totalText};
    coins.moreCoinSprite = {&moreImage, &totalCoin};
    coins.moreCoinAnimator = {&moreAnim};
    coins.moreCoinButton = &moreButton;
    // Capturing these references by reference is fine after return: they name the components, not
    // locals. The board's object must live as long as the buttons that call into it.
    moreButton.onClick().addPersistentListener([&coins] { coins.NeedMoreCoins(); });
    hintButton.onClick().addPersistentListener([&field] { field.wantHelp(); });
    // The BoardCursor has to be on the board's object before this call, otherwise the key is not
    // connected.
    if (auto* cursor = field.gameObject().getComponent<BoardCursor>()) cursor->hintButton = &hintButton; // the H key
    field.coinSystem = &coins;
    field.moreCoinButton = &moreButton;
    return coins;
}

} // namespace scene
