#pragma once
// What the save controller needs of the services controller, which sits a layer above data:
// the plain and protected stores, and SaveData(), which writes the services record and makes
// both stores persist. The services controller implements it; the save controller finds it in
// the scene.

#include "data/data_service.h"

namespace Varnel {

class IStorageServices {
public:
    virtual ~IStorageServices() = default;
    virtual IDataService& DataNormal() = 0;
    virtual IDataService& DataSecure() = 0;
    virtual void SaveData() = 0;
};

}  // namespace Varnel
