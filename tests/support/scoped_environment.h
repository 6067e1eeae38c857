#pragma once
// Sets an environment variable for the life of the object, then puts back what was there.

#include <cstdlib>
#include <optional>
#include <string>

namespace Testing {

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The sanitizer build's options with signals left to the process, so a forced crash ends it by
// its signal as it does in a plain build (the sanitizer's handler would exit 1).
inline std::string SanitizerOptionsKeepingSignals() {
    const char* old = std::getenv("ASAN_OPTIONS");
    const std::string own = "handle_segv=0:handle_abort=0";
    return old && *old ? std::string(old) + ":" + own : own;
}

}  // namespace Testing
