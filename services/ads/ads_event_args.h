#pragma once
// The outcome of an ad load or show. Only a success not marked skipped earns a reward.

#include <string>

namespace Varnel {

struct AdsEventArgs {
    std::string message;
    bool isSuccess = false;
    // Starts true, so an outcome built without the third argument counts as skipped: DONE has
    // isSuccess true and isSkip true, while DONE_NO_SKIP clears the skip.
    bool isSkip = true;

    AdsEventArgs(bool success, std::string text) : message(std::move(text)), isSuccess(success) {}
    AdsEventArgs(bool success, std::string text, bool skip)
        : message(std::move(text)), isSuccess(success), isSkip(skip) {}

    static const AdsEventArgs FAIL;
    static const AdsEventArgs FAIL_NO_ID;
    static const AdsEventArgs FAIL_NOT_LOADED;
    static const AdsEventArgs DONE;
    static const AdsEventArgs DONE_SKIP;
    static const AdsEventArgs DONE_NO_SKIP;
    static const AdsEventArgs CLOSED_EARLY;  // a rewarded ad closed before its reward: no show
};

inline const AdsEventArgs AdsEventArgs::FAIL{false, ""};
inline const AdsEventArgs AdsEventArgs::FAIL_NO_ID{false, "Empty ads ID"};
inline const AdsEventArgs AdsEventArgs::FAIL_NOT_LOADED{false, "Empty ads ID"};
inline const AdsEventArgs AdsEventArgs::DONE{true, ""};
inline const AdsEventArgs AdsEventArgs::DONE_SKIP{true, ""};
inline const AdsEventArgs AdsEventArgs::DONE_NO_SKIP{true, "", false};
inline const AdsEventArgs AdsEventArgs::CLOSED_EARLY{false, "Closed before the reward"};

}  // namespace Varnel
