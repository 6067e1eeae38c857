/*
 * Finds the content folder, names and logs haptics, and hands web or mail addresses to the
 * desktop's opener. The folder and the headless flag come from the static info, so a call made
 * before SetInfo sees the defaults.
 */
#include "engine/application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/program_launch.h"

namespace Engine {

std::filesystem::path Application::ContentPath() {
    return info_.contentPath.empty() ? DefaultContentDir() : info_.contentPath;
}

std::string_view HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
        case HapticType::Warning:
            return "Warning";
    }
    // Reached by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

void Application::PlayHaptic(HapticType type) {
    if (info_.isHeadless) Debug::Log("Haptic: " + std::string(HapticTypeName(type)));
}

bool Application::OpenURL(std::string_view url) {
    const bool safe =
        url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!safe) {
        Debug::LogWarning("OpenURL refused an address that is not web or mail");
        return false;
    }
    if (!HasDesktop()) {
        Debug::Log("OpenURL: no desktop to open " + std::string(url));
        return false;
    }
    // No shell: the address is one argument of xdg-open, never a command line. The opener runs
    // in a grandchild, so nothing is left to reap.
    const std::string address(url);
    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", address.c_str(), static_cast<char*>(nullptr));
        }
        // Ends the child, and the grandchild too if execlp fails; _exit skips the exit handlers
        // and stdio buffers copied from the parent.
        _exit(0);
    }
    if (child < 0) {
        Debug::LogWarning("OpenURL could not start xdg-open");
        return false;
    }
    // The child exits at once, so this wait is short. The result tells that the first fork worked,
    // not what the opener did.
    waitpid(child, nullptr, 0);
    return true;
}

}  // namespace Engine
