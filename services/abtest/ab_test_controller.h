#pragma once
// Turns the stored A/B groups into the game record's switches at every start: the concluded
// tests' results first, then the variant of an older test the player is still in, then the
// current test's variant; the game controller then picks the matching configuration variants.
// It sits after the services controller (which assigns the groups) and the save controller.

#include <span>
#include <string>
#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

struct ABTestConfig;
class IAnalyticABTestService;

class ABTestController : public GameBehaviour,
                         public IController,
                         public IEventListener,
                         public IEventAwake {
public:
    using ResultAction = void (ABTestController::*)();
    using UpdateAction = void (ABTestController::*)(int abValue);

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    void BehaviourAwake() override;    // the start-up above
    void OnEventRaise(std::string_view gameEvent, const EventParam&) override;

    static std::span<const ResultAction> GetListResultAction();    // the five, in order
    static std::span<const UpdateAction> GetListUpdateAbAction();  // one per test, in list order
    void ResultAllAbTest();

    // The developer panel's A/B entry: the current test, its group and the choice of another,
    // which is stored, applied at once and restarts the level. Null when no test of the player
    // decides a variant; a current test that is not the newest of the list still counts when
    // its own variant is the one applied, so all of its groups stay reachable.
    const ABTestConfig* CurrentTest() const { return currentTest_; }
    int CurrentGroup() const { return currentGroup_; }
    void ChooseGroup(int abValue);

    void ResultAb20210629();
    void ResultAb20210709();
    void ResultAb20210716();
    void ResultAb20210727();
    void ResultAb20210809();
    void ResultAb20210822();
    void ResultAb20210828();
    void ResultAb20210905();
    void ResultAb20210912();
    void ResultAb20210919();

    void UpdateAb20210518(int abValue);
    void UpdateAb20210521(int abValue);
    void UpdateAb20210525(int abValue);
    void UpdateAb20210528(int abValue);
    void UpdateAb20210601(int abValue);
    void UpdateAb20210603(int abValue);
    void UpdateAb20210615(int abValue);
    void UpdateAb20210622(int abValue);
    void UpdateAb20210623(int abValue);
    void UpdateAb20210629(int abValue);
    void UpdateAb20210705(int abValue);
    void UpdateAb20210709(int abValue);
    void UpdateAb20210716(int abValue);
    void UpdateAb20210727(int abValue);
    void UpdateAb20210809(int abValue);
    void UpdateAb20210815(int abValue);
    void UpdateAb20210822(int abValue);
    void UpdateAb20210826(int abValue);
    void UpdateAb20210828(int abValue);
    void UpdateAb20210905(int abValue);
    void UpdateAb20210912(int abValue);
    void UpdateAb20210919(int abValue);
    void UpdateAb20210926(int abValue);
    void UpdateAb20230113(int abValue);
    void UpdateAb20230301(int abValue);
    void UpdateAb20230403(int abValue);
    void UpdateAb20230410(int abValue);

private:
    void SetABConfig();
    IAnalyticABTestService* AbService() const;

    const ABTestConfig* currentTest_ = nullptr;
    int currentGroup_ = -1;
    UpdateAction currentAction_ = &ABTestController::UpdateAb20230410;
};

}  // namespace Varnel
