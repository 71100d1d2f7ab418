// A small world for the ad manager: the simulated network (answering at once unless
// told otherwise), recording analytics, an AdManager with its mouse hider and banner
// backdrop, and a counting stand-in for the game's no-video pop-up.
#pragma once

#include "platform/engine/Harness.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "save/TavoroSaveManager.h"
#include "services/AdManager.h"
#include "services/ServicesGameLink.h"

#include <memory>

struct AdScene {
    explicit AdScene(platform::AdSimulationSettings ads = instantAds()) {
        platform::Services::reset();
        platform::Services::settings().adAppKey = "1a2b3c4d";
        auto a = std::make_unique<platform::RecordingAnalytics>();
        analytics = a.get();
        platform::Services::install(std::move(a));
        auto n = std::make_unique<platform::SimulatedAdNetwork>(h->log(), ads);
        network = n.get();
        platform::Services::install(std::move(n));
        ServicesGameLink::connectNoVideo([this] { ++noVideoPopups; });
        mouseHider = &h->createObject("MouseHider");
        bannerBG = &h->createObject("BannerBG");
        bannerBG->rect().sizeDelta = {750, 10};
        ad = &h->createObject("AdManager").addComponent<AdManager>();
        ad->mouseHider = mouseHider;
        ad->bannerBG = bannerBG;
    }
    ~AdScene() {
        ServicesGameLink::reset();
        platform::Services::reset();
    }

    static platform::AdSimulationSettings instantAds() {
        platform::AdSimulationSettings s;
        s.instant = true;
        return s;
    }
    TavoroSaveData& record() { return TavoroSaveManager::SaveData(); }
    // Moves game time on to `t` in one frame (exact, no frame-length rounding).
    void advanceTo(double t) { h->advance(t - h->time()); }

    platform::HeadlessWorld h;
    platform::RecordingAnalytics* analytics = nullptr;
    platform::SimulatedAdNetwork* network = nullptr;
    platform::GameObject* mouseHider = nullptr;
    platform::GameObject* bannerBG = nullptr;
    AdManager* ad = nullptr;
    int noVideoPopups = 0;
};
