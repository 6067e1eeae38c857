#pragma once
// SIGINT, SIGTERM and SIGHUP as a request to quit: the first one is only noted, so the caller's
// frame loop can quit and save; the handlers then step aside, so a second one of the three ends
// the process at once with the signal's default action.

#include <string>

namespace Engine {

class QuitSignals {
public:
    QuitSignals();   // installs the handlers; one instance at a time
    ~QuitSignals();  // puts the previous handlers back
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    int Received() const;       // the number of the first signal that came, 0 while none did
    static bool AnyReceived();  // one came to the instance now living

    // "SIGINT", "SIGTERM" or "SIGHUP"; "signal N" for any other number.
    static std::string Name(int signal);
};

}  // namespace Engine
