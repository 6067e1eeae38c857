#pragma once
// IConsentService: whether the player's consent to data processing is on record, and recording
// it. The record is the int "IS_ACCEPT_CONSENT" of the platform's stored settings.

#include <functional>
#include <string_view>

#include "data/stored_keys.h"

namespace Varnel {

class IConsentService {
public:
    static constexpr std::string_view IS_ACCEPT_CONSENT = StoredKeys::IS_ACCEPT_CONSENT;

    virtual ~IConsentService() = default;
    // onConsentState(true) when consent is on record (or needs no asking), false when the
    // player must be asked; now or later, once.
    virtual void CheckConsent(std::function<void(bool)> onConsentState) = 0;
    virtual bool IsHaveConsent() const = 0;
    virtual void SetAcceptConsent() = 0;  // records it and saves the settings at once
};

}  // namespace Varnel
