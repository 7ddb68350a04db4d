#pragma once
// The checkout the tests were built from: sample content, shipped assets and test scenes are read from
// it. Kept out of the compile flags of every test file, so two clones of the tree share compiled objects.
#include <filesystem>

namespace testsupport {

std::filesystem::path SourceTree();

}  // namespace testsupport
