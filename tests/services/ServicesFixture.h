// A clean service hub for one test: recording analytics, the local remote config
// reading a values file in a temp folder of the test's own, and the test thread as
// the main thread.
#pragma once

#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/services/Services.h"
#include "services/ServicesGameLink.h"
#include "services/ServicesSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Services::reset();
        ServicesSave::reset();
        ServicesGameLink::reset();
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("tavoro_services_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log.setEcho(false);
        platform::Services::bind(&log, &queue);
        auto a = std::make_unique<platform::RecordingAnalytics>();
        analytics = a.get();
        platform::Services::install(std::move(a));
        auto rc = std::make_unique<platform::LocalRemoteConfig>(dir / "remote_config.json");
        remote = rc.get();
        platform::Services::install(std::move(rc));
    }
    void TearDown() override {
        platform::Services::reset();
        ServicesSave::reset();
        ServicesGameLink::reset();
        std::filesystem::remove_all(dir);
    }

    void writeServerValues(const std::string& json) { std::ofstream(dir / "remote_config.json") << json; }

    // Lets the remote config's worker and the main-thread queue run until both are quiet.
    void settle() {
        do remote->waitIdle();
        while (queue.drain() > 0);
    }

    std::filesystem::path dir;
    platform::Log log;
    platform::MainThreadQueue queue;
    platform::RecordingAnalytics* analytics = nullptr;
    platform::LocalRemoteConfig* remote = nullptr;
};
