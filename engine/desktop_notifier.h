#pragma once
// The desktop's notification service, as the executable provides it: a window run installs
// one (freedesktop notifications); without one, or when it fails, a notification is logged.

#include <functional>
#include <string_view>

namespace Engine {

class DesktopNotifier {
public:
    // True when the desktop took the notification.
    using Show = std::function<bool(std::string_view title, std::string_view body)>;

    static void Install(Show show) { show_ = std::move(show); }  // empty: none
    // Shows it through the installed service; false (and a log line) when none took it.
    static bool Notify(std::string_view title, std::string_view body);

private:
    static inline Show show_;
};

}  // namespace Engine
