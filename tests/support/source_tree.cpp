/*
 * Returns the source path fixed at compile time by a macro.
 */
#include "tests/support/source_tree.h"

namespace Testing {

std::filesystem::path SourceTree() {
    return SIEGEWORKS_TEST_SOURCE_DIR;
}

}  // namespace Testing
