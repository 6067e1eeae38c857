#pragma once
// A time span as the popups and the HUD show it, the format "hh\:mm\:ss": the hours of the day,
// minutes and seconds, two digits each; a negative span shows as 00:00:00.

#include <string>

namespace Varnel {

// Written in place: countdowns tick every second and must not allocate.
void WriteTimeSpan(std::string& text, int seconds);

}  // namespace Varnel
