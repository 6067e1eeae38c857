#pragma once
// The check that the shipped content wires in what the game's code does: the game scene and
// every template are loaded through the game's own loader and the scene is started, then
// searched for what a player would miss without an error in the log. Templates the scene holds
// as instances are searched where the scene holds them; the other scenes are demonstrations
// and keep their own rules.

#include <filesystem>
#include <string>
#include <vector>

namespace Varnel {

struct ContentCheckResult {
    int templateCount = 0;                // templates searched, the scene's own included
    std::vector<std::string> violations;  // "FILE: OBJECT/PATH: what is wrong", one each
    bool Ok() const { return violations.empty(); }
};

// Each violation names the template file and the object's path from the template's root:
// - a load error of the scene or a template;
// - a reference field (object, component or asset) that names nothing, unless it is optional;
// - an object in a world or overlay canvas without a rectangle, which nothing draws or taps;
// - a controller or banner backdrop the game scene must hold and does not;
// - a button of a popup that does nothing once the interface is bound (tabs bind theirs when
//   their popup opens, as the check does for them);
// - no popup that offers an interstitial on closing, so the close-popup switch does nothing.
ContentCheckResult CheckContentWhole(const std::filesystem::path& contentDir);

}  // namespace Varnel
