#pragma once
// The "ads" part of a script's state line: per kind whether an ad is loaded, loading or on
// screen, the countdown of the one on screen, the interstitial pacing clock and the counts, so
// scenarios can check the pacing rules. Null when no services controller runs.

#include <nlohmann/json.hpp>

nlohmann::json ScriptAdsState();
