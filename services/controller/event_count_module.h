#pragma once
// How often each analytics event name was pushed on this device, across starts.

#include <string_view>

#include "data/stored_keys.h"

namespace Varnel {

class IDataService;

class EventCountModule {
public:
    static constexpr std::string_view COUNT_PREFIX = StoredKeys::COUNT_PREFIX;

    explicit EventCountModule(IDataService& data) : m_Data(data) {}  // data outlives the module

    int GetCount(std::string_view eventID) const;
    int IncreaseCount(std::string_view eventID);  // stores and returns the count + 1
    void ResetCount(std::string_view eventID);

private:
    IDataService& m_Data;
};

}  // namespace Varnel
