#pragma once
// The eCPM composite: per kind switched on, loads walk a waterfall of ad services (highest eCPM
// first) and a show takes the loaded service with the best eCPM. Other kinds go straight to the
// default service.

#include <map>
#include <memory>
#include <vector>

#include "engine/routine.h"
#include "services/ads/ads_service.h"

namespace Engine {
class Behaviour;
}

namespace Varnel {

class EcpmAdsModule final : public IAdsService {
public:
    static constexpr float LOAD_STEP_SECONDS = 2.5f;  // real seconds between two waterfall loads

    // routineRunner hosts the waterfall and outlives the module; listAds in descending eCPM.
    EcpmAdsModule(Engine::Behaviour& routineRunner, std::unique_ptr<IAdsService> defaultAds,
                  std::vector<std::unique_ptr<IAdsService>> listAds);
    ~EcpmAdsModule() override;

    void SetUseEcpm(AdsEnum adsType, bool isUse) { m_IsUseEcpm[adsType] = isUse; }
    bool IsUseEcpm(AdsEnum adsType) const;

    std::string GetInfo(AdsEnum adsType) const override { return m_DefaultAds->GetInfo(adsType); }
    bool IsAcceptGDPR() const override { return m_DefaultAds->IsAcceptGDPR(); }
    // The callback is not used for kinds on the waterfall.
    void Load(AdsEnum adsType, AdsCallback loadCallback) override;
    void Show(AdsEnum adsType, AdsCallback showCallback) override;
    void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) override;
    bool IsLoaded(AdsEnum adsType) const override;
    void Hide(AdsEnum adsType) override;
    double GetEcpm(AdsEnum adsType) const override { return m_DefaultAds->GetEcpm(adsType); }
    float GetBannerHeight() const override { return m_DefaultAds->GetBannerHeight(); }

private:
    Engine::Routine IELoad(AdsEnum adsType, std::weak_ptr<int> alive);
    const IAdsService* EarlierLoaded(AdsEnum adsType, size_t end) const;  // with an id

    std::vector<std::unique_ptr<IAdsService>> m_ListEcpmAds;
    std::unique_ptr<IAdsService> m_DefaultAds;
    Engine::Behaviour& m_LoadRunner;
    Engine::RoutineHandle m_LoadRoutine;
    std::map<AdsEnum, bool> m_IsUseEcpm;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Varnel
