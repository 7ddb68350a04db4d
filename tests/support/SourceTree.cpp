/*
 * Hands out the build's ZORLA_SOURCE_DIR as a filesystem path.
 */
#include "tests/support/SourceTree.h"

namespace testsupport {

std::filesystem::path SourceTree() { return ZORLA_SOURCE_DIR; }

}  // namespace testsupport
