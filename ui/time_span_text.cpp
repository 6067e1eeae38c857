/*
 * Formats seconds as hh:mm:ss through a stack buffer; whole days drop out, so 90061 seconds gives
 * 01:01:01.
 */
#include "ui/time_span_text.h"

#include <algorithm>

#include <fmt/format.h>

namespace Varnel {

void WriteTimeSpan(std::string& text, int seconds) {
    const int span = std::max(seconds, 0);
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{:02}:{:02}:{:02}", span / 3600 % 24,
                                      span / 60 % 60, span % 60);
    text.assign(buffer, end.out);
}

}  // namespace Varnel
