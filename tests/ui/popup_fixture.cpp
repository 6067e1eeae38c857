/*
 * Starts a services controller around a scripted ad service and clones popup templates under the
 * test interface. The constructor registers the component types, wakes the controller and keeps a
 * plain pointer to the ad service, so that a test can set its outcome before pressing a button.
 * Load and Show answer within the call, with no frame in between. Gold and Raised then read the
 * inherited event record.
 */
#include "tests/ui/popup_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/core_components.h"
#include "core/event_list.h"
#include "core/template_helper.h"
#include "engine/game_object.h"
#include "engine/template/engine_components.h"
#include "engine/ui/button.h"
#include "services/controller/services_controller.h"
#include "tests/support/source_tree.h"
#include "tests/support/test_services.h"
#include "ui/ui_components.h"

namespace Testing {

void ScriptedAds::Load(Varnel::AdsEnum type, Varnel::AdsCallback callback) {
    if (callback) {
        callback(IsLoaded(type) ? Varnel::AdsEventArgs::DONE : Varnel::AdsEventArgs::FAIL);
    }
}

// The show is counted before anything else is looked at, so one without a callback or without a
// loaded ad counts as well.
void ScriptedAds::Show(Varnel::AdsEnum type, Varnel::AdsCallback callback) {
    if (type == Varnel::AdsEnum::REWARD) {
        ++rewardShows;
    } else {
        ++interShows;
    }
    if (!callback) return;
    // Not loaded has to be tested first, or a failed ad would end in DONE_NO_SKIP. A skip is
    // reported for a REWARD ad alone.
    if (!IsLoaded(type)) {
        callback(Varnel::AdsEventArgs::FAIL_NOT_LOADED);
    } else if (type == Varnel::AdsEnum::REWARD && outcome == AdOutcome::Skipped) {
        callback(Varnel::AdsEventArgs::DONE_SKIP);
    } else {
        callback(Varnel::AdsEventArgs::DONE_NO_SKIP);
    }
}

bool ScriptedAds::IsLoaded(Varnel::AdsEnum) const {
    return outcome != AdOutcome::Failed;
}

PopupTest::PopupTest() {
    Engine::RegisterEngineComponents();
    Varnel::RegisterCoreComponents();
    Varnel::RegisterUiComponents();
    Engine::GameObject& object = Make("Services");
    auto& controller = object.AddComponent<Varnel::ServicesController>();
    Varnel::ServicesDef def = Testing::TestServicesDef(store);
    def.defaultServerUrl = "http://127.0.0.1:1/helper/get_time_utc";
    def.startAds = [this](const Varnel::ServicesConfig&, std::function<void(bool)> afterInit) {
        // The plain pointer is taken while the service is still held here; the return then hands
        // over the ownership.
        auto scripted = std::make_unique<ScriptedAds>();
        ads = scripted.get();
        afterInit(true);
        return scripted;
    };
    controller.Setup(std::move(def));
    controller.LocateController();
    controller.BehaviourAwake();
    services = &controller;
    EXPECT_NE(ads, nullptr) << "the services start their ad service when they wake";
}

Engine::GameObject* PopupTest::ClonePopup(std::string_view templateName) {
    const std::string name = "ui/" + std::string(templateName);
    Engine::GameObject* original = library.Find(name);
    // A second clone of the same template reuses the loaded original instead of reading the file
    // again.
    if (!original) {
        const Engine::TemplateLoadResult loaded =
            library.LoadFile(name, SourceTree() / "content/templates" / (name + ".json"));
        // The message is evaluated only on a failure, so front() is not called on an empty list.
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        original = loaded.root;
    }
    Engine::GameObject* popup = Varnel::TemplateHelper::Clone(original, &ui->GetGameObject());
    ui->OnInit();
    ui->ShowScreen();
    return popup;
}

std::vector<RaisedGold> PopupTest::Gold() const {
    std::vector<RaisedGold> gold;
    for (size_t i = 0; i < raised.size(); ++i) {
        // raised and raisedParams run in step, one index for the name and the payload, so a test
        // has to clear both together.
        if (raised[i] != Varnel::EventList::GamePlay::ADD_GOLD) continue;
        const Varnel::EventParam& param = raisedParams[i];
        gold.push_back({param.p0.As<int>(), param.p1.As<std::string>()});
    }
    return gold;
}

int PopupTest::Raised(std::string_view gameEvent) const {
    return static_cast<int>(std::ranges::count(raised, gameEvent));
}

void PopupTest::Press(Engine::Button* button) {
    // The assertion leaves Press alone, not the calling test. An inactive button is reported but
    // still clicked.
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy()) << button->GetGameObject().Name();
    button->Click();
}

bool PopupTest::Shown(const Engine::GameObject* object) const {
    return object && object->ActiveInHierarchy();
}

}  // namespace Testing
