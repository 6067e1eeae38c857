/*
 * Checks that playing a haptic pattern logs its name in a headless run and logs nothing when the
 * run is not headless.
 */
#include "engine/application.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

TEST(ApplicationHaptics, AHeadlessRunLogsEachPatternAndAWindowStaysQuiet) {
    // The info is shared by the whole process, so it is put back at the end; otherwise later tests
    // would run with this one's headless flag.
    const Engine::ApplicationInfo saved = Engine::Application::Info();
    Testing::LogCapture log;
    Engine::ApplicationInfo info = saved;
    info.isHeadless = true;
    Engine::Application::SetInfo(info);
    Engine::Application::PlayHaptic(Engine::HapticType::MediumImpact);
    Engine::Application::PlayHaptic(Engine::HapticType::HeavyImpact);
    Engine::Application::PlayHaptic(Engine::HapticType::Warning);
    EXPECT_EQ(log.Lines(Engine::LogType::Log),
              (std::vector<std::string>{"Haptic: MediumImpact", "Haptic: HeavyImpact",
                                        "Haptic: Warning"}));

    info.isHeadless = false;
    Engine::Application::SetInfo(info);
    log.Clear();
    Engine::Application::PlayHaptic(Engine::HapticType::Warning);
    EXPECT_TRUE(log.Entries().empty());
    Engine::Application::SetInfo(saved);
}

}  // namespace
