// Test isolation without lists: every class in the tree that keeps state for tests to put back registers its
// reset, and every registration in the tree runs in the program that links the whole app.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ResetRegistry.h"
#include "tests/support/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using engine::ResetRegistry;
using engine::ResetStage;

// Holds the reset registrations written in the source tree against those ResetRegistry has at run
// time. TreeHeaders loads the text of the headers, RegistrationsInTree picks the registered names
// out of it, and the tests compare the two sides. The tree side is plain text matching, so a
// registration must keep the expected spelling to be found.
struct Header {
    std::string path;  // relative to the tree
    std::string text;
};

// The headers of the app and its platform: every source folder but tests, tools and build output.
std::vector<Header> TreeHeaders() {
    const fs::path root = testsupport::SourceTree();
    static const std::set<std::string> skipped = {"tests", "tools", "bench", "fuzz", "scripts", "assets", "content"};
    std::vector<Header> headers;
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        // These names are tested on top-level folders only; a folder called "tests" deeper down is
        // still read. The "build" prefix also skips names such as "build-debug".
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build") || skipped.count(name)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            headers.push_back(
                {fs::relative(entry.path(), root).string(), std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    return headers;
}

// The names the tree's registrations give, header by header.
std::multiset<std::string> RegistrationsInTree(const std::vector<Header>& headers) {
    // Group 1 is the quoted name. The backslash before the last quote matters: a bare quote right
    // after the closing parenthesis would end the raw string there.
    static const std::regex registration(
        R"(inline const (?:engine::)?ResetRegistration\s+\w+\s*\{\s*(?:engine::)?ResetStage::\w+,\s*"([^"]+)\")");
    // A multiset keeps repeats, so a name registered twice in the tree must also run twice.
    std::multiset<std::string> names;
    for (const auto& header : headers)
        for (std::sregex_iterator it(header.text.begin(), header.text.end(), registration), end; it != end; ++it)
            names.insert((*it)[1]);
    return names;
}

TEST(ResetRegistryTest, EveryClassWithATestResetRegistersIt) {
    const auto headers = TreeHeaders();
    // An empty or wrong folder would leave the loop below with nothing to check.
    ASSERT_GT(headers.size(), 100u) << "the source tree was not found";
    int classes = 0;
    for (const auto& header : headers) {
        if (header.text.find("static void ResetForTests(") == std::string::npos) continue;
        // Counts headers that declare a reset, not single classes; the minimum after the loop
        // catches a search text that no longer matches the code.
        ++classes;
        EXPECT_NE(header.text.find("ResetRegistration register"), std::string::npos)
            << header.path << " declares a ResetForTests that no registration runs: add an "
            << "engine::ResetRegistration after the class (see platform/engine/ResetRegistry.h)";
    }
    EXPECT_GT(classes, 40);
}

TEST(ResetRegistryTest, EveryRegistrationInTheTreeRunsInTheApp) {
    const auto inTree = RegistrationsInTree(TreeHeaders());
    std::multiset<std::string> registered;
    for (const auto& entry : ResetRegistry::Entries()) registered.insert(entry.name);
    EXPECT_EQ(registered.size(), inTree.size());
    for (const auto& name : inTree)
        EXPECT_EQ(registered.count(name), inTree.count(name))
            << name << " is registered in the tree " << inTree.count(name) << " time(s) but runs "
            << registered.count(name) << " time(s)";
    // The loop above starts from names in the tree, so a name known only to the registry needs
    // this opposite pass.
    for (const auto& name : registered)
        EXPECT_TRUE(inTree.count(name)) << name << " runs but no header of the tree registers it";
}

TEST(ResetRegistryTest, TheRuntimeGoesFirstThenTheEngineThenTheManagers) {
    const auto entries = ResetRegistry::Entries();
    // front() and back() need at least one entry, so the test stops here when there is none.
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().name, "Runtime");
    EXPECT_EQ(entries.front().stage, ResetStage::Runtime);
    // Neighbours may share a stage but never step back, which is enough to prove the whole list is
    // in stage order.
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_LE(entries[i - 1].stage, entries[i].stage) << entries[i - 1].name << " before " << entries[i].name;
    EXPECT_EQ(entries.back().stage, ResetStage::AppManagers);
}

}  // namespace
