#pragma once
// A remote setting: the bool stored under keyName in the remote-settings service.

#include <string>

namespace Varnel {

struct RemoteConfigData {
    std::string keyName;
    std::string remoteKeyAndroid;
    std::string remoteKeyIOS;
    std::string testValue;
};

}  // namespace Varnel
