# Precompiled headers: the standard library and the header-heavy third-party libraries are most of
# what each translation unit parses. Each header is compiled once by a small target of its own and
# reused by every target built with the same flags (macros the reusing target adds are its own).

# What most of the engine's and the game's sources include.
set(SIEGEWORKS_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <coroutine> <cstdint> <cstdlib> <deque> <filesystem>
  <functional> <limits> <map> <memory> <optional> <set> <span> <string> <string_view> <type_traits>
  <typeindex> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/geometric.hpp> <glm/gtc/quaternion.hpp>)

# siegeworks_pch_owner(name LIBS lib... HEADERS header...): an object library that compiles only
# the precompiled header, with the flags of a target that links LIBS.
function(siegeworks_pch_owner name)
  cmake_parse_arguments(PCH "" "" "LIBS;HEADERS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "")
  add_library(${name} OBJECT ${source})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${PCH_LIBS})
  target_precompile_headers(${name} PRIVATE ${PCH_HEADERS})
  siegeworks_warnings(${name})
endfunction()

# Only where the sources are known to compile with it as without: GCC's unoptimised builds. GCC 12
# drops the diagnostic pragmas of a precompiled header, among them the standard library's own
# around its string copies, and with optimisation then reports false -Warray-bounds errors. The
# fuzz build instruments some targets only, so their flags differ from the owners'.
set(siegeworks_pch_usable OFF)
if(SIEGEWORKS_PCH AND NOT SIEGEWORKS_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND (SIEGEWORKS_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug"))
  set(siegeworks_pch_usable ON)
endif()
if(siegeworks_pch_usable)
  siegeworks_pch_owner(siegeworks_pch LIBS glm::glm fmt::fmt nlohmann_json::nlohmann_json
    HEADERS ${SIEGEWORKS_PCH_HEADERS})
  if(SIEGEWORKS_TESTS)
    find_package(GTest REQUIRED)
    siegeworks_pch_owner(siegeworks_test_pch
      LIBS glm::glm fmt::fmt nlohmann_json::nlohmann_json GTest::gmock
      HEADERS ${SIEGEWORKS_PCH_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  endif()
endif()

# siegeworks_reuse_pch(owner target...): the targets include the owner's precompiled header.
function(siegeworks_reuse_pch owner)
  if(TARGET ${owner})
    foreach(target IN LISTS ARGN)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endforeach()
  endif()
endfunction()
