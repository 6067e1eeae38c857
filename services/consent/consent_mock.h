#pragma once
// The consent service of unit tests: it answers whether consent is on record.

#include "services/consent/consent_service.h"

namespace Engine {
class StoredSettings;
}

namespace Varnel {

class ConsentMock final : public IConsentService {
public:
    explicit ConsentMock(Engine::StoredSettings& store) : store_(store) {}  // store outlives it

    void CheckConsent(std::function<void(bool)> onConsentState) override;
    bool IsHaveConsent() const override;
    void SetAcceptConsent() override;

private:
    Engine::StoredSettings& store_;
};

}  // namespace Varnel
