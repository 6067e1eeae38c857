/*
 * Writes the one error line that GetObject logs before it returns the caller's default.
 */
#include "data/data_service.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

void IDataService::LogUnreadableObject(std::string_view key) {
    Engine::Debug::LogError(fmt::format(
        "Stored settings: the record under key \"{}\" is unreadable; using the default", key));
}

}  // namespace Varnel
