/*
 * Chooses, for each ad kind, between a default ad service and a list of services compared by eCPM.
 * Kinds without the eCPM switch go straight to the default. For the others, Load starts a timed
 * routine that tries the list one service at a time, and Show picks the loaded service with the
 * highest value.
 */
#include "services/ads/ecpm_ads_module.h"

#include <fmt/format.h>

#include "core/game_types.h"
#include "engine/component.h"
#include "engine/log.h"

namespace Varnel {

EcpmAdsModule::EcpmAdsModule(Engine::Behaviour& routineRunner,
                             std::unique_ptr<IAdsService> defaultAds,
                             std::vector<std::unique_ptr<IAdsService>> listAds)
    : m_ListEcpmAds(std::move(listAds)),
      m_DefaultAds(std::move(defaultAds)),
      m_LoadRunner(routineRunner) {}

EcpmAdsModule::~EcpmAdsModule() {
    // The routine works on this module's members, so it must not outlive them.
    if (m_LoadRoutine) m_LoadRunner.StopRoutine(m_LoadRoutine);
}

// A kind with no entry counts as switched off.
bool EcpmAdsModule::IsUseEcpm(AdsEnum adsType) const {
    const auto it = m_IsUseEcpm.find(adsType);
    return it != m_IsUseEcpm.end() && it->second;
}

void EcpmAdsModule::Load(AdsEnum adsType, AdsCallback loadCallback) {
    if (!IsUseEcpm(adsType)) {
        m_DefaultAds->Load(adsType, std::move(loadCallback));
        return;
    }
    // One handle serves all kinds, so a new load also stops a pass still running for another kind.
    if (m_LoadRoutine) m_LoadRunner.StopRoutine(m_LoadRoutine);
    m_LoadRoutine = m_LoadRunner.StartRoutine(IELoad(adsType, alive_));
}

// Requests services in list order, which is not sorted here, and stops once something suitable is
// loaded. With values 10, 5 and 1, the first is requested; if it has loaded after the wait, the
// check at index 1 ends the pass and the 5 is never asked.
Engine::Routine EcpmAdsModule::IELoad(AdsEnum adsType, std::weak_ptr<int> alive) {
    const std::string kind(EnumName(adsType));
    for (size_t index = 0; index < m_ListEcpmAds.size(); ++index) {
        IAdsService& ads = *m_ListEcpmAds[index];
        if (ads.GetInfo(adsType).empty()) continue;
        const double ecpm = ads.GetEcpm(adsType);
        // Strictly greater: a default at 5 does not stop a service at 5 from being tried.
        if (m_DefaultAds->IsLoaded(adsType) && m_DefaultAds->GetEcpm(adsType) > ecpm) {
            Engine::Debug::Log(fmt::format("{} Already Loaded default ads better ecpm: {}", kind,
                                           m_DefaultAds->GetEcpm(adsType)));
            break;
        }
        const IAdsService* loadedBefore = EarlierLoaded(adsType, index);
        if (loadedBefore) {
            Engine::Debug::Log(fmt::format("{} Already Loaded ads ecpm: {}", kind,
                                           loadedBefore->GetEcpm(adsType)));
            break;
        }
        if (ads.IsLoaded(adsType)) {
            Engine::Debug::Log(fmt::format("{} Already Loaded ads ecpm: {}", kind, ecpm));
            break;
        }
        Engine::Debug::Log(fmt::format("{} Load ads ecpm:{}", kind, ecpm));
        ads.Load(adsType, {});
        co_await Engine::WaitForSecondsRealtime(LOAD_STEP_SECONDS);
        // The module may have gone during the wait. The token is a by-value parameter kept in the
        // coroutine's own frame, so this test touches no member.
        if (!alive.lock()) co_return;
    }
    m_LoadRoutine = {};
}

const IAdsService* EcpmAdsModule::EarlierLoaded(AdsEnum adsType, size_t end) const {
    for (size_t index = 0; index < end; ++index) {
        const IAdsService& ads = *m_ListEcpmAds[index];
        if (!ads.GetInfo(adsType).empty() && ads.IsLoaded(adsType)) return &ads;
    }
    return nullptr;
}

void EcpmAdsModule::Show(AdsEnum adsType, AdsCallback showCallback) {
    if (!IsUseEcpm(adsType)) {
        m_DefaultAds->Show(adsType, std::move(showCallback));
        return;
    }
    IAdsService* chosen = m_DefaultAds.get();
    // An unloaded default must give way first, or its higher eCPM could beat loaded services
    // below. If nothing is loaded, the default still receives the call.
    if (!chosen->IsLoaded(adsType)) {
        for (const auto& ads : m_ListEcpmAds) {
            if (ads->IsLoaded(adsType)) {
                chosen = ads.get();
                break;
            }
        }
    }
    for (const auto& ads : m_ListEcpmAds) {
        // Equal values keep the earlier choice.
        if (ads->GetEcpm(adsType) > chosen->GetEcpm(adsType) && ads->IsLoaded(adsType)) {
            chosen = ads.get();
        }
    }
    Engine::Debug::Log(
        fmt::format("{} Show Best Ecpm: {}", EnumName(adsType), chosen->GetEcpm(adsType)));
    chosen->Show(adsType, std::move(showCallback));
}

void EcpmAdsModule::SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) {
    // The list gets copies; only the last use may move the callback.
    for (const auto& ads : m_ListEcpmAds) ads->SetOnClick(adsType, clickCallback);
    m_DefaultAds->SetOnClick(adsType, std::move(clickCallback));
}

bool EcpmAdsModule::IsLoaded(AdsEnum adsType) const {
    if (!IsUseEcpm(adsType)) return m_DefaultAds->IsLoaded(adsType);
    for (const auto& ads : m_ListEcpmAds) {
        if (ads->IsLoaded(adsType)) return true;
    }
    return m_DefaultAds->IsLoaded(adsType);
}

void EcpmAdsModule::Hide(AdsEnum adsType) {
    // The module does not record which service is showing, so it tells them all.
    for (const auto& ads : m_ListEcpmAds) ads->Hide(adsType);
    m_DefaultAds->Hide(adsType);
}

}  // namespace Varnel
