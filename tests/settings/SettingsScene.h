// A small world for the settings screen: recording vibration and analytics, a save
// record in the world's data folder, the built settings view shown, and a stand-in
// controller that counts what the screen asks of it.
#pragma once

#include "platform/engine/Harness.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/views/View.h"
#include "platform/views/ViewButton.h"
#include "save/TavoroSaveManager.h"
#include "scene/SettingsView.h"
#include "ui/SettingsGameLink.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <vector>

struct ControllerCalls {
    int reloads = 0, clearAll = 0, tutorials = 0;
    std::vector<int> clearTo;
    std::vector<bool> tutorialArgs;
    int levelCount = 0;
};

struct SettingsScene {
    // `prepare` changes the record before the view is built (as a saved game would).
    explicit SettingsScene(const std::function<void(TavoroSaveData&)>& prepare = {}, bool developer = true) {
        platform::Services::reset();
        auto v = std::make_unique<platform::RecordingVibration>();
        vibration = v.get();
        platform::Services::install(std::move(v));
        auto a = std::make_unique<platform::RecordingAnalytics>();
        analytics = a.get();
        platform::Services::install(std::move(a));
        TavoroSaveManager::Init();
        if (prepare) {
            prepare(record());
            TavoroSaveManager::Save();
        }
        SettingsGameLink::connectReloadGame([this] { ++calls.reloads; });
        SettingsGameLink::connectClearAllStage([this] { ++calls.clearAll; });
        SettingsGameLink::connectClearToTheStage([this](int n) { calls.clearTo.push_back(n); });
        SettingsGameLink::connectLevelCount([this] { return calls.levelCount; });
        SettingsGameLink::connectLoadTutorial([this](bool f) {
            ++calls.tutorials;
            calls.tutorialArgs.push_back(f);
        });
        scene::SettingsViewOptions o;
        o.developerControls = developer;
        s = scene::buildSettingsView(h.world(), o);
    }
    ~SettingsScene() { platform::Services::reset(); }

    void open() {
        s.view->show(false);
        h.frame();
    }
    TavoroSaveData& record() { return TavoroSaveManager::SaveData(); }
    platform::EventSystem& input() { return platform::EventSystem::of(h.world()); }
    void tap(platform::GameObject& o) {
        input().queueTapOn(o);
        h.frame();
    }
    // The "option" object as it is on disk now.
    nlohmann::json fileOptions() const {
        std::ifstream in(h.dataDir() / "savedata.json");
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("option") ? j["option"] : nlohmann::json();
    }
    int vibrations() const { return int(vibration->requests().size()); }

    platform::HeadlessWorld h;
    platform::RecordingVibration* vibration = nullptr;
    platform::RecordingAnalytics* analytics = nullptr;
    ControllerCalls calls;
    scene::SettingsView s;
};
