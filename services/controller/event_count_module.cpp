/*
 * Keeps one integer per event name in the data service, with no copy in memory: an increase reads,
 * adds one and writes back.
 */
#include "services/controller/event_count_module.h"

#include "core/saturating_add.h"
#include "data/data_service.h"

namespace Varnel {

int EventCountModule::GetCount(std::string_view eventID) const {
    return m_Data.GetInt(StoredKeys::EventCountKey(eventID), 0);
}

int EventCountModule::IncreaseCount(std::string_view eventID) {
    const int count = SaturatingAdd(GetCount(eventID), 1);
    m_Data.SetInt(StoredKeys::EventCountKey(eventID), count);
    return count;
}

void EventCountModule::ResetCount(std::string_view eventID) {
    // The key stays in the store with 0, which GetCount cannot tell from a missing one.
    m_Data.SetInt(StoredKeys::EventCountKey(eventID), 0);
}

}  // namespace Varnel
