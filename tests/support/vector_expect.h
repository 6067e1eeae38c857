#pragma once
// Component-wise closeness of vectors, with the failing component named by gtest.

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace Testing {

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

}  // namespace Testing
