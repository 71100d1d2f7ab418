#include "AdScene.h"

#include "game/TavoroGame.h"
#include "services/SetScreenName.h"

#include <gtest/gtest.h>

namespace {

TEST(SetScreenName, EachActivationReportsTheScreenAndAsksForTheBanner) {
    AdScene s;
    s.ad->Init();
    s.ad->HideBanner();
    auto& view = s.h->createObject("MuseumView");
    view.setActive(false);
    auto& setter = view.addComponent<SetScreenName>();
    setter.name = "Museum";

    ASSERT_EQ(TavoroGame::instance, nullptr);   // no game controller yet: nothing happens
    view.setActive(true);
    EXPECT_EQ(s.analytics->count(platform::kScreenViewEvent), 0);
    EXPECT_FALSE(s.network->bannerShown());

    auto& controller = s.h->createObject("Game").addComponent<TavoroGame>();
    ASSERT_EQ(TavoroGame::instance, &controller);
    view.setActive(false);
    view.setActive(true); // the game is still starting: not a screen the player sees yet
    EXPECT_EQ(s.analytics->count(platform::kScreenViewEvent), 0);
    EXPECT_FALSE(s.network->bannerShown());

    controller.initializing = false; // the start-up has opened the first screen
    view.setActive(false);
    view.setActive(true);
    view.setActive(false);
    view.setActive(true);
    EXPECT_EQ(s.analytics->count(platform::kScreenViewEvent), 2);
    EXPECT_EQ(std::get<std::string>(s.analytics->events().back().parameters.at(0).value), "Museum");
    EXPECT_TRUE(s.network->bannerShown());
    EXPECT_FALSE(s.ad->isHidingBanner);

    // the controller goes: the view reports nothing more
    s.h->destroy(controller.gameObject());
    s.h.frame();
    view.setActive(false);
    view.setActive(true);
    EXPECT_EQ(s.analytics->count(platform::kScreenViewEvent), 2);
}

} // namespace
