// A headless world with a clean service hub: recording analytics, and the local
// remote config reading a values file in the world's data folder on its worker
// thread. The test thread is the main thread.
#pragma once

#include "platform/engine/Harness.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "save/TavoroSaveManager.h"
#include "services/ServicesGameLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::reset();
        ServicesGameLink::reset();
        auto a = std::make_unique<platform::RecordingAnalytics>();
        analytics = a.get();
        platform::Services::install(std::move(a));
        auto rc = std::make_unique<platform::LocalRemoteConfig>(valuesFile());
        remote = rc.get();
        platform::Services::install(std::move(rc));
    }
    void TearDown() override {
        platform::Services::reset();   // stops the worker before the world goes
        ServicesGameLink::reset();
    }

    std::filesystem::path valuesFile() const { return h.dataDir() / "remote_config.json"; }
    void writeServerValues(const std::string& json) { std::ofstream(valuesFile()) << json; }
    platform::Log& log() { return h->log(); }
    platform::MainThreadQueue& queue() { return h->mainThread(); }
    TavoroSaveData& record() { return TavoroSaveManager::SaveData(); }

    // Lets the remote config's worker and the main-thread queue run until both are quiet.
    void settle() {
        do remote->waitIdle();
        while (queue().drain() > 0);
    }

    platform::HeadlessWorld h;
    platform::RecordingAnalytics* analytics = nullptr;
    platform::LocalRemoteConfig* remote = nullptr;
};
