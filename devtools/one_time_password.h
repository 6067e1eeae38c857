#pragma once
// The developer panel's daily code: six digits that change at 00:00 UTC. The seed is the whole
// hours from 1970-01-01 00:00 UTC to the start of the UTC day plus a build-time offset; the code
// is the seed's SHA-256 cut to six digits as one-time passwords are (dynamic truncation), so
// knowing past codes tells nothing of later ones. Never logged.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/clock.h"

namespace VarnelModules {

inline constexpr std::string_view kPasswordOffsetSetting = "cheatPasswordOffset";

int64_t PasswordSeed(Engine::WallTime utcNow, int64_t offset);  // hours at the day's start + offset
std::string OneTimePassword(int64_t seed);                      // "004217": six decimal digits
std::string OneTimePassword(Engine::WallTime utcNow, int64_t offset);

}  // namespace VarnelModules
