#pragma once
// The one that turns the game record's A/B versions into the configuration's active variants
// (the game controller). The A/B controller sits below the game and finds it in Controllers
// under this interface.

namespace Varnel {

class IABConfigTarget {
public:
    virtual void SetABConfig() = 0;

protected:
    IABConfigTarget() = default;
    IABConfigTarget(const IABConfigTarget&) = default;
    IABConfigTarget& operator=(const IABConfigTarget&) = default;
    ~IABConfigTarget() = default;
};

}  // namespace Varnel
