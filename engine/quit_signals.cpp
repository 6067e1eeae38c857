/*
 * Records the first quit signal in a flag that the program polls. The constructor, handler and
 * destructor share file-wide state, which is why a second live instance is refused.
 */
#include "engine/quit_signals.h"

#include <signal.h>

#include <csignal>
#include <string>

#include "engine/check.h"

namespace Engine {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The one state a signal handler may touch.
volatile std::sig_atomic_t received = 0;
volatile std::sig_atomic_t installed = 0;
struct sigaction previous[std::size(kSignals)];

extern "C" void OnQuitSignal(int signal) {
    received = signal;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    // Resets all three, so the next one acts by default even if it differs from the first.
    for (const int each : kSignals) sigaction(each, &fallback, nullptr);  // async-signal-safe
}

}  // namespace

QuitSignals::QuitSignals() {
    ENGINE_CHECK(!installed, "QuitSignals: only one instance may live at a time");
    installed = 1;
    // Cleared before the handlers go in; clearing afterwards could erase a signal that had just
    // arrived.
    received = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    action.sa_flags = SA_RESTART;  // writes to the log are not cut short
    sigemptyset(&action.sa_mask);
    // Blocks the three while the handler runs, so a second one waits until the defaults are back
    // and cannot overwrite the first number.
    for (const int each : kSignals) sigaddset(&action.sa_mask, each);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
    installed = 0;
}

int QuitSignals::Received() const {
    return received;
}

bool QuitSignals::AnyReceived() {
    // The number outlasts the instance, so installed is tested too.
    return installed && received;
}

std::string QuitSignals::Name(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace Engine
