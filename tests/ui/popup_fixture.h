#pragma once
// The interface of the ui fixture with the game's own popup templates under it, and a started
// services controller whose ad service answers as a test scripts it: a watched ad, a skipped
// one, or none loaded.

#include <string>
#include <string_view>
#include <vector>

#include "engine/memory_stored_settings.h"
#include "engine/template/template_library.h"
#include "services/ads/ads_service.h"
#include "tests/ui/ui_fixture.h"

namespace Varnel {
class ServicesController;
}

namespace Testing {

enum class AdOutcome { Watched, Skipped, Failed };

class ScriptedAds final : public Varnel::IAdsService {
public:
    AdOutcome outcome = AdOutcome::Watched;
    int rewardShows = 0;
    int interShows = 0;

    std::string GetInfo(Varnel::AdsEnum) const override { return "ScriptedAds"; }
    bool IsAcceptGDPR() const override { return true; }
    void Load(Varnel::AdsEnum, Varnel::AdsCallback callback) override;
    void Show(Varnel::AdsEnum type, Varnel::AdsCallback callback) override;
    void SetOnClick(Varnel::AdsEnum, std::function<void()>) override {}
    bool IsLoaded(Varnel::AdsEnum type) const override;
    void Hide(Varnel::AdsEnum) override {}
    double GetEcpm(Varnel::AdsEnum) const override { return 0.0; }
    float GetBannerHeight() const override { return 0.0f; }
};

// A gold payload raised with "GamePlay.ADD_GOLD".
struct RaisedGold {
    int amount = 0;
    std::string source;
    friend bool operator==(const RaisedGold&, const RaisedGold&) = default;
};

class PopupTest : public UiTest {
protected:
    PopupTest();

    // The popup of that template (below content/templates/ui), cloned under the interface.
    template <class T>
    T& Popup(std::string_view templateName) {
        return *ClonePopup(templateName)->GetComponent<T>();
    }
    std::vector<RaisedGold> Gold() const;  // every "GamePlay.ADD_GOLD", in order
    int Raised(std::string_view gameEvent) const;
    void Press(Engine::Button* button);  // a click, as the player's tap gives it
    bool Shown(const Engine::GameObject* object) const;

    Engine::MemoryStoredSettings store;
    Varnel::ServicesController* services = nullptr;
    ScriptedAds* ads = nullptr;

private:
    Engine::GameObject* ClonePopup(std::string_view templateName);

    Engine::TemplateLibrary library{scene};
};

}  // namespace Testing
