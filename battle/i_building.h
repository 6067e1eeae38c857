#pragma once
// A building that receives the soldiers the spawn controller creates for it: the player's
// barracks and the enemy structures.

namespace Varnel {

class BaseUnit;

class IBuilding {
public:
    virtual ~IBuilding() = default;
    virtual void AddUnit(BaseUnit* baseUnit) = 0;  // a soldier made on its request, set up
};

}  // namespace Varnel
