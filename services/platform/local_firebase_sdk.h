#pragma once
// The desktop layer of the analytics SDK: it keeps the SDK's naming rules (names of letters,
// digits and underscores that start with a letter, at most 40 characters, no reserved prefix;
// at most 25 parameters; text values cut to 100 characters; user properties of at most 24
// characters with values of at most 36) and records what it would send.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "services/platform/sdk_event_sink.h"

namespace Varnel {

struct FirebaseParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class LocalFirebaseSdk {
public:
    static constexpr size_t kMaxNameLength = 40;
    static constexpr size_t kMaxParameters = 25;
    static constexpr size_t kMaxTextLength = 100;
    static constexpr size_t kMaxPropertyName = 24;
    static constexpr size_t kMaxPropertyValue = 36;

    explicit LocalFirebaseSdk(SdkEventSink sink) : sink_(sink) {}

    // False (logged as the SDK logs it) when the name breaks the rules: nothing is sent.
    // Parameters with bad names, or beyond the 25th, are left out.
    bool LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters);
    bool SetUserProperty(std::string_view name, std::string_view value);
    static bool IsValidName(std::string_view name, size_t maxLength = kMaxNameLength);

private:
    SdkEventSink sink_;
};

}  // namespace Varnel
