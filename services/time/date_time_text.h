#pragma once
// Date-times as the services write them to the log: "yyyy-mm-dd hh:mm:ss".

#include <string>

#include "engine/clock.h"

namespace Varnel {

std::string DateTimeText(Engine::WallTime time);

}  // namespace Varnel
