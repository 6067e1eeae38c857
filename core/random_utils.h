#pragma once

#include <iterator>
#include <ranges>

#include "engine/check.h"
#include "engine/random.h"

namespace Varnel {

class RandomUtils {
public:
    // The element at a uniformly random index, from the shared generator. The list must not be
    // empty.
    template <std::ranges::random_access_range List>
    static std::ranges::range_value_t<List> Sample(const List& list) {
        const auto count = std::ranges::ssize(list);
        ENGINE_CHECK(count > 0, "RandomUtils::Sample needs a non-empty list");
        const int index = Engine::Random::Shared().Range(0, static_cast<int>(count));
        return std::ranges::begin(list)[index];
    }
};

}  // namespace Varnel
