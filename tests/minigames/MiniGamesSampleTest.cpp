// The mini-games hub of the sample content ("sample_mini_games"): the drawn rigs hold every animation the hub
// and its games ask for by name (a missing one would make a game skip that step), and every tile's game has
// an entry with a variant.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "minigames/CatchManager.h"
#include "minigames/ClapGameManager.h"
#include "minigames/ClapHandScript.h"
#include "minigames/GameSelectionSoundsManager.h"
#include "minigames/HideAndSeekManager.h"
#include "platform/anim/SkeletonData.h"
#include "platform/services/BundleArchive.h"
#include "tests/support/SourceTree.h"

namespace minigamestest {
namespace {

// Every test gets a freshly opened archive. Json and Rig record a failure without stopping the
// test, then return an empty object or null, so a caller has to check what it got before going
// deeper.
class MiniGamesSampleTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the helpers can use archive_ without
    // a null check.
    void SetUp() override {
        auto archive = engine::BundleArchive::Open(testsupport::SourceTree() / "content" / "media" / "bundles" /
                                                   "sample_mini_games.zip");
        ASSERT_TRUE(archive.ok()) << archive.error();
        archive_ = std::move(archive).value();
    }
    // Only a failed read gives the empty object; text that is not valid JSON makes parse throw,
    // which ends the test.
    nlohmann::json Json(const std::string& path) const {
        auto text = archive_->Read(path);
        EXPECT_TRUE(text.ok()) << path << ": " << text.error();
        return text.ok() ? nlohmann::json::parse(*text) : nlohmann::json::object();
    }
    // After a failed read the empty object still goes to FromJson, so one missing file can be
    // reported twice: once with its path and once with the rig name.
    std::unique_ptr<engine::SkeletonData> Rig(const std::string& name) const {
        auto rig = engine::SkeletonData::FromJson(Json("rigs/" + name + ".rig.json"), name);
        EXPECT_TRUE(rig.ok()) << name << ": " << rig.error();
        return rig.ok() ? std::move(rig).value() : nullptr;
    }
    // Every component of this type in the scene document.
    static std::vector<nlohmann::json> Components(const nlohmann::json& scene, const std::string& type) {
        std::vector<nlohmann::json> found;
        // A lambda declared with auto could not name itself, so the walk is held in a
        // std::function it captures by reference. It visits an object's own components before its
        // children, at any depth, and copies the matches so they do not depend on the scene.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& object) {
            for (const auto& component : object.value("components", nlohmann::json::array()))
                if (component.value("type", "") == type) found.push_back(component);
            for (const auto& child : object.value("children", nlohmann::json::array())) walk(child);
        };
        // Objects may lack "components" or "children", which count as empty, but a scene without
        // "objects" throws here instead of passing as one with no components.
        for (const auto& object : scene.at("objects")) walk(object);
        return found;
    }

    std::unique_ptr<engine::BundleArchive> archive_;
};

TEST_F(MiniGamesSampleTest, TheRigsHoldEveryAnimationTheGamesPlay) {
    using ZQD::YV::HideAndSeekManager;
    using ZQD::YV::MiniGames::MiniGameSpines;
    namespace CL = ZQD::YV::CL;
    // The names come from the constants the games use, so changing a constant without changing the
    // rig fails here.
    const std::vector<std::string> pemrod = {ZQD::YV::GameSelectionSoundsManager::kIntroAnimation,
                                             MiniGameSpines::idle,
                                             MiniGameSpines::catchGameCaughtOne,
                                             MiniGameSpines::catchGameCaughtTwo,
                                             MiniGameSpines::catchGameCaughtThree,
                                             MiniGameSpines::catchGameRunning,
                                             MiniGameSpines::catchGameStartPosition,
                                             MiniGameSpines::catchGameTransition,
                                             HideAndSeekManager::idleSpine,
                                             HideAndSeekManager::hideAndSeekGameFound,
                                             HideAndSeekManager::hideAndSeekGameHidingIdle,
                                             CL::PemrodAnims::STANDING_IDLE,
                                             CL::PemrodAnims::HAND_TAPPED,
                                             CL::PemrodAnims::HAND_RETURNS_OFF_SCREEN,
                                             CL::PemrodAnims::HAND_OUT_IDLE,
                                             CL::PemrodAnims::HAND_OUT,
                                             CL::PemrodAnims::GAME_FINISHED_VER_1,
                                             CL::PemrodAnims::GAME_FINISHED_VER_2,
                                             CL::PemrodAnims::GAME_FINISHED_VER_3};
    const std::vector<std::string> hand = {CL::HandAnims::HAND_OUT, CL::HandAnims::HAND_OUT_IDLE,
                                           CL::HandAnims::HAND_RETURNS_OFF_SCREEN, CL::HandAnims::HAND_TAPPED};
    struct Case {
        std::string rig;
        std::vector<std::string> animations;
    };
    // Both pemrod rigs must hold the whole list, including names of games that may use only one of
    // them: 19 entries twice plus 4 for the hand, 42 lookups.
    for (const Case& c : {Case{"pemrod", pemrod}, Case{"pemrod_catch", pemrod}, Case{"clap_hand", hand}}) {
        // The messages below name only the animation; the trace adds which rig was being checked.
        SCOPED_TRACE(c.rig);
        const auto rig = Rig(c.rig);
        ASSERT_NE(rig, nullptr);
        for (const std::string& name : c.animations) {
            const engine::SkeletonClip* clip = rig->FindAnimation(name);
            // This leaves the whole test at the first missing name, because the next line reads
            // through the pointer. Later names and rigs are then not checked.
            ASSERT_NE(clip, nullptr) << "no \"" << name << "\"";
            // A clip can be present under the right name and still have no length, which the
            // lookup alone would accept.
            EXPECT_GT(clip->duration, 0.0f) << name;
        }
    }
}

// The sole hub component yields the set of playable game types, and each tile's type is looked up
// in it. The second half collects the names the tickling component refers to and looks them up in
// the pemrod rig.
TEST_F(MiniGamesSampleTest, EveryTileHasAGameWithAVariantAndTheTickleAnimationsAreInTheRig) {
    const nlohmann::json scene = Json("scenes/MiniGamesHub.json");
    const auto hubs = Components(scene, "MiniGamesController");
    ASSERT_EQ(hubs.size(), 1u);
    std::set<std::string> playable;
    // An entry with no variants is left out of the set, so a tile pointing at it fails just like a
    // tile with no entry at all.
    for (const auto& entry : hubs[0].at("data"))
        if (!entry.at("variants").empty()) playable.insert(entry.at("miniGameType").get<std::string>());
    const auto tiles = Components(scene, "MiniGameSelectionManager");
    // The loop below passes when there are no tiles, so this count is what notices tiles that
    // vanished from the scene.
    EXPECT_EQ(tiles.size(), 4u);
    for (const auto& tile : tiles) EXPECT_TRUE(playable.count(tile.at("newMiniGames").get<std::string>())) << tile;

    const auto tickles = Components(scene, "TicklingController");
    ASSERT_EQ(tickles.size(), 1u);
    const auto rig = Rig("pemrod");
    ASSERT_NE(rig, nullptr);
    std::vector<std::string> names = {tickles[0].at("startingAnim"), tickles[0].at("idleAnim")};
    for (const char* list : {"nonTickleAnims", "slightTickleAnims", "fullTickleAnims"}) {
        // An empty list would add no names and slip through the lookups below; a list missing
        // altogether throws from at().
        ASSERT_FALSE(tickles[0].at(list).empty()) << list;
        for (const auto& name : tickles[0].at(list)) names.push_back(name);
    }
    // Nothing is read through the pointer here, so the check is non-fatal and one run reports
    // every missing name.
    for (const std::string& name : names) EXPECT_NE(rig->FindAnimation(name), nullptr) << "no \"" << name << "\"";
    EXPECT_GE(tickles[0].at("tickleAreas").size(), 2u) << "the full spot needs somewhere else to go";
}

}  // namespace
}  // namespace minigamestest
