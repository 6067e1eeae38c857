/*
 * Fills the barrack upgrade tab from the barrack selected in the game play group and turns its two
 * buttons into upgrade requests. OnInit caches the barrack, its configuration and its unit kind;
 * the refresh methods read these and return early when there is no barrack. HandleUpdateInfo
 * redraws the texts and icons and ends in CheckCanUpgrade, which alone sets m_IsCanUpgrade and
 * chooses the button. These methods take no gold themselves: both ways of paying run the callback,
 * then raise UpgradeBarrack, with true for gold and false for an ad.
 */
#include "ui/tab_upgrade_barrack_ui.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "config/barrack_config.h"
#include "config/unit_image_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/log.h"
#include "engine/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/controller/services_controller.h"
#include "ui/widget_helpers.h"

namespace Varnel {

namespace {

// Entry index of the list, or its last entry past the end; 0 for an empty list.
template <class T>
T At(const std::vector<T>& list, int index) {
    // Must come before the clamp: an empty list would give it an upper bound of -1, below its
    // lower bound, which std::clamp does not allow.
    if (list.empty()) return T{};
    return list[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

void TabUpgradeBarrackUI::OnInit(const std::function<void()>& callback) {
    BaseTab::OnInit(callback);
    m_Callback = callback;
    m_BarrackSelected = GamePlay() ? GamePlay()->allyBarrackSelected : nullptr;
    m_Config = m_BarrackSelected ? m_BarrackSelected->barrackConfig : nullptr;
    m_UnitType = m_BarrackSelected ? m_BarrackSelected->UnitTypeSpawn : UnitType::None;
}

void TabUpgradeBarrackUI::SetEventUI() {
    SetEvent(m_BtnUpgradeByGold, [this] { UpgradeByGold(); });
    SetEvent(m_BtnUpgradeByAds, [this] { UpgradeByAds(); });
}

void TabUpgradeBarrackUI::HandleUpdateGold() {
    CheckCanUpgrade();
}

void TabUpgradeBarrackUI::HandleUpdateInfo() {
    if (!m_BarrackSelected || !m_Config) return;
    const AllyBarrack& b = *m_BarrackSelected;
    const BarrackConfig& c = *m_Config;
    const int largest = c.maxSquadSize();
    const int current = b.squadSize;
    // Level 2 with a maxIndex of 5 gives j = 3, so the squad is entry 3 and the time entry 2. The
    // floor of 1 keeps j - 1 from going negative.
    const int j = std::max(1, std::min(b.level + 1, c.maxIndex()));
    const int next = At(c.squadSize, j);
    const float time = At(c.upgradeTime, j - 1);
    const UnitImageConfig* image = UnitImage(*this, m_UnitType);
    std::string picture = image ? image->GetUpgradeImage(0) : std::string();

    m_IsMaxlevel = b.IsMaxLevel();
    std::string capacity;
    if (m_IsMaxlevel) {
        capacity = fmt::format("Capacity: {}", largest);
    } else {
        // A step that leaves the squad size unchanged is presented as a power-up: 4 to 4 reads
        // "Power Up!!", 4 to 6 reads "Capacity: 4 > 6".
        m_IsPowerUp = current == next;
        if (m_IsPowerUp) {
            if (image) picture = image->GetPowerImage(0);
            capacity = "Power Up!!";
        } else {
            capacity = fmt::format("Capacity: {} > {}", current, next);
        }
    }
    SetText(m_TxtUpgradeCost, StringHelper::GetNumber(b.upgradeCost));
    SetText(m_TxtUpgradeTime, fmt::format("Upgrade Time {}s", time));
    SetSprite(m_ImgGroupUnit, picture);
    SetText(m_TxtCapacity, capacity);

    SetShown(m_LabelMaximumObj, m_IsMaxlevel);
    SetShown(m_GroupBtnUpgradeObj, !m_IsMaxlevel);
    SetShown(m_PowerUpIconObj, m_IsPowerUp);
    SetShown(m_UpgradeIconObj, !m_IsPowerUp);
    CheckCanUpgrade();
}

void TabUpgradeBarrackUI::CheckCanUpgrade() {
    if (!m_BarrackSelected) return;
    // Gold equal to the cost is enough; an upgrade already running blocks the next one.
    m_IsCanUpgrade =
        PlayerData()->gold >= m_BarrackSelected->upgradeCost && !m_BarrackSelected->isUpgrading;
    const bool isByAds = Game()->isUpgradeBarrackByAds;
    // With ads on, exactly one of the two buttons shows. With ads off, the gold button stays even
    // when it cannot be used, under the disabled look.
    SetShown(m_BtnUpgradeByAds, isByAds && !m_IsCanUpgrade);
    SetShown(m_BtnUpgradeByGold, m_IsCanUpgrade || !isByAds);
    SetShown(m_DisableUpgradeObj, !m_IsCanUpgrade);
}

void TabUpgradeBarrackUI::UpgradeByGold() {
    // Evaluated again at the tap, because gold or the barrack's state may have changed since the
    // last refresh.
    CheckCanUpgrade();
    if (!m_IsCanUpgrade) return;
    if (m_Callback) m_Callback();
    Raise(GameEvents::UpgradeBarrack{true}, this);
}

void TabUpgradeBarrackUI::UpgradeByAds() {
    ServicesController* services = Services();
    if (!services) {
        Engine::Debug::LogWarning("TabUpgradeBarrackUI: no services controller for the ad");
        return;
    }
    // The reward may come after the scene dropped this tab: it is looked up again then.
    services->ShowRewardAds(
        [tab = Engine::ComponentRef<TabUpgradeBarrackUI>(*this)] {
            if (TabUpgradeBarrackUI* live = tab.Get()) live->OnRewarded();
        },
        {}, true);
}

// Gold is not checked here, since the watched ad is the payment.
void TabUpgradeBarrackUI::OnRewarded() {
    if (m_Callback) m_Callback();
    TrackingEvent::ShowAdsReward event;
    event.position_name = EnumName(ADS_POSITION::POPUP_UPGRADE_BARRACK);
    Pool::Get<AnalyticsOutbox>()->Push(event);
    Raise(GameEvents::UpgradeBarrack{false}, this);
}

}  // namespace Varnel
