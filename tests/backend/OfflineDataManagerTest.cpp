// The offline profile copy: the file helpers, what each profile operation leaves in memory and on disk
// (the player it was saved under included), when UseOfflineData is set and cleared, copies of older
// versions still loading, damaged or empty copies counting as none, the profile creation that opens
// without a way back once the last profile is gone, and failed writes that keep the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "account_ui/CreateProfileManager.h"
#include "account_ui/RegisterAccountUiComponents.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "framework/PopUpManagerScript.h"
#include "framework/RegisterFrameworkComponents.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Resources.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Debug;
using engine::LogType;

// A missing file and an empty one both read as an empty string here, so tests that care about the
// difference ask fs::exists. Binary mode keeps the bytes as they are on disk, which the exact text
// comparisons rely on.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes past OfflineDataManager, so a test can put text in place that the manager would not write
// itself. The stream closes on return, so the text is flushed before the next read.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The state under test is static and outlives a fixture object, so it is reset on both sides of
// each test. The files need no such step: gtest builds a new fixture for each test, and folder_
// with it.
class OfflineCopy : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with an empty
        // persistent data path.
        ASSERT_FALSE(folder_.path().empty());
        engine::Application::SetPersistentDataPath(folder_.path());
        engine::Preferences::ReloadForTests();
        ResetStore();
    }
    void TearDown() override {
        ResetStore();
        EngineFixture::TearDown();
    }

    // Leaves no list, index 0 and a total of 1. The copy on disk is not touched. Being static, it
    // also serves in the middle of a test to get back to "no list".
    static void ResetStore() {
        PlayerDataManager::ResetForTests();
        PlayFabAuthService::PlayFabId.clear();
        OfflineDataManager::UseOfflineData = false;
        PlayerDataManager::PlayerAccountInfo.reset();
        PlayerDataManager::PlayerProfileList.reset();
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        PlayerDataManager::TotalPlayerProfileCount = 1;
    }

    // Sets up memory without writing a file or touching UseOfflineData. The index is not checked
    // against the list, so a test can select -1 or a position past the end. The total follows the
    // number of names.
    static void UseProfiles(std::initializer_list<const char*> names, int current) {
        PlayerProfiles list;
        for (const char* name : names) list.push_back(std::make_shared<PlayerProfile>(name, 4, 0));
        PlayerDataManager::PlayerProfileList = std::move(list);
        PlayerDataManager::CurrentPlayerProfileIndex = current;
        PlayerDataManager::TotalPlayerProfileCount = static_cast<int>(names.size());
    }

    // Needs a list with no null entries, since both are dereferenced. A profile without a name
    // shows up as "?".
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& profile : *PlayerDataManager::PlayerProfileList) names.push_back(profile->name.value_or("?"));
        return names;
    }

    // The file name is spelled out instead of being asked from the manager, so a changed name
    // fails here: copies already on a device would no longer be found under it.
    fs::path CopyPath() const { return folder_.path() / "qx_local_profiles.json"; }
    // The copy's text for the list in memory, as saved under `player`.
    static std::string CopyText(const std::string& player = "", bool placeholder = false) {
        // Compared byte for byte with the file, so the key order and the absence of spaces count.
        // For PLAYER-A the text starts {"playFabId":"PLAYER-A","placeholder":false,"profiles": and
        // the list follows. The list is read at the time of the call, so call this after the
        // operation under test. The player id goes in unescaped and must hold no quotes or
        // backslashes.
        return R"({"playFabId":")" + player + R"(","placeholder":)" + (placeholder ? "true" : "false") +
               R"(,"profiles":)" + PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList) + "}";
    }

    testsupport::TempFolder folder_{"offline-copy"};
};

TEST_F(OfflineCopy, FileHelpersWriteReadAndDeleteByStem) {
    ASSERT_TRUE(OfflineDataManager::SaveContent("first", "notes").ok());
    ASSERT_TRUE(OfflineDataManager::SaveContent("second", "notes").ok());
    EXPECT_EQ(ReadFile(folder_.path() / "notes.json"), "second");

    // The result has two levels: ok() tells whether the read worked, and the value inside may
    // still be absent. A missing file is ok with no value, as the check after the deletion shows.
    auto read = OfflineDataManager::GetSavedJson("notes");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(*read, "second");

    ASSERT_TRUE(OfflineDataManager::DeleteJsonFile("notes").ok());
    EXPECT_FALSE(fs::exists(folder_.path() / "notes.json"));
    auto missing = OfflineDataManager::GetSavedJson("notes");
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(*missing);
    EXPECT_TRUE(OfflineDataManager::DeleteJsonFile("notes").ok());  // nothing to delete is fine
}

TEST_F(OfflineCopy, SavingWritesTheWholeListAndSetsUseOfflineData) {
    UseProfiles({"Ali", "Mona"}, 1);
    PlayerDataManager::PlayerProfileList->push_back(nullptr);  // a slot being removed
    ASSERT_TRUE(OfflineDataManager::UpdateCurrentlySelectedProfile().ok());
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);
    // The expected text comes from the same list, null slot included, so this holds however
    // ListToJson treats a null entry.
    EXPECT_EQ(ReadFile(CopyPath()), CopyText());

    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy);
    // Compared as JSON because the lists hold shared pointers: the loaded profiles are different
    // objects with the same content.
    EXPECT_EQ(PlayerProfile::ListToJson(*copy), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));

    // Plain writes and reads of the copy leave the flag alone.
    OfflineDataManager::UseOfflineData = false;
    ASSERT_TRUE(OfflineDataManager::SavePlayerProfilesJson().ok());
    ASSERT_TRUE(OfflineDataManager::GetOfflineProfilesData());
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
}

TEST_F(OfflineCopy, AddingWithoutAListCreatesItAndSelectsTheProfile) {
    // The total was 1 before this call although there was no list. It must be 1 afterwards too, so
    // the total has to follow the list's size and not simply go up by one.
    ASSERT_TRUE(OfflineDataManager::AddNewProfile("Sara", 5, 2).ok());
    ASSERT_TRUE(PlayerDataManager::PlayerProfileList);
    EXPECT_EQ(Names(), std::vector<std::string>{"Sara"});
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 1);
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);

    ASSERT_TRUE(OfflineDataManager::AddNewProfile("Omar", 7, 1).ok());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Sara", "Omar"}));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 1);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 2);
    // Read back from disk, to show that the second add rewrote the copy and did not just change
    // memory.
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_EQ((*copy)[1]->age, 7);
    EXPECT_EQ((*copy)[1]->avatarIndex, 1);
}

TEST_F(OfflineCopy, DeletingAProfileOtherThanTheFirstSelectsProfileZero) {
    // Index 2 is the last of three profiles. Once it is gone the valid positions are 0 and 1, so
    // keeping the old index would point past the end.
    UseProfiles({"Ali", "Mona", "Sara"}, 2);
    ASSERT_TRUE(OfflineDataManager::DeleteCurrentProfile().ok());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ali", "Mona"}));
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, 0);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 2);
    EXPECT_TRUE(OfflineDataManager::UseOfflineData);
    EXPECT_EQ(ReadFile(CopyPath()), CopyText());
}

TEST_F(OfflineCopy, DeletingTheOnlyProfileLeavesNoneSelectedAndOpensTheProfileCreationWithoutBack) {
    // The loading scene's popup factory with the shipped create-profile popup (drawn with pictures).
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    engine::RegisterUiControls();
    RegisterFrameworkComponents();
    RegisterAccountUiComponents();
    auto* factory = engine::GameObject::Create("PopUpManager")->AddComponent<PopUpManagerScript>();
    auto* shipped = engine::Resources::Load<engine::GameObject>("Popups/CreateProfilePopUp");
    ASSERT_NE(shipped, nullptr);
    // The popup must be set before the deletion below, because it is the deletion that opens it
    // through this factory.
    factory->CreateProfilePopUp = engine::Ref<engine::GameObject>(shipped);

    UseProfiles({"Ali"}, 0);
    Debug::ScopedCapture log;
    ASSERT_TRUE(OfflineDataManager::DeleteCurrentProfile().ok());
    EXPECT_TRUE(PlayerDataManager::PlayerProfileList->empty());
    // -1 stands for "none selected"; 0 would point into an empty list.
    EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, -1);
    EXPECT_EQ(PlayerDataManager::TotalPlayerProfileCount, 0);
    EXPECT_EQ(ReadFile(CopyPath()), CopyText());
    EXPECT_EQ(log.ErrorCount(), 0u) << log.Text();

    ASSERT_EQ(factory->transform()->childCount(), 1) << "the create-profile popup opens on the factory's layer";
    engine::GameObject* popup = factory->transform()->GetChild(0)->gameObject();
    auto* manager = popup->GetComponent<CreateProfileManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->BackButton);
    EXPECT_EQ(manager->BackButton->name(), "BackButton");
    // activeSelf looks at the button's own switch, so it cannot be false merely because a parent
    // is hidden. The next check shows that the popup around it is visible.
    EXPECT_FALSE(manager->BackButton->activeSelf()) << "a new profile must be created: there is no way back";
    EXPECT_TRUE(popup->activeInHierarchy());

    // An empty list is a copy too: it still wins at the next fetch.
    auto copy = OfflineDataManager::GetOfflineProfilesData();
    // The optional must hold a value even though the list in it is empty. A missing copy gives no
    // value at all, and the two must stay distinguishable.
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->empty());
}

TEST_F(OfflineCopy, DeletingWithoutACurrentProfileChangesNothing) {
    struct Case {
        bool hasList;
        int index;
    };
    // No list at all, nothing selected, and an index one past the end of two profiles. The first
    // case uses index 0 because that is what ResetStore leaves, so the "index unchanged" check
    // fits all three.
    for (const Case c : {Case{false, 0}, Case{true, -1}, Case{true, 2}}) {
        if (c.hasList)
            UseProfiles({"Ali", "Mona"}, c.index);
        else
            ResetStore();
        // A new capture for each case, so the single expected error is counted per case and not
        // summed over the loop.
        Debug::ScopedCapture log;
        EXPECT_FALSE(OfflineDataManager::DeleteCurrentProfile().ok());
        EXPECT_EQ(log.ErrorCount(), 1u) << log.Text();
        EXPECT_EQ(PlayerDataManager::CurrentPlayerProfileIndex, c.index);
        if (c.hasList) {
            EXPECT_EQ(Names().size(), 2u);
        }
        // The cases share one folder, so this also fails if an earlier case had left a copy
        // behind.
        EXPECT_FALSE(fs::exists(CopyPath()));
        EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    }
}

TEST_F(OfflineCopy, TheCopyCarriesThePlayerItWasSavedUnderAndOlderCopiesStillLoad) {
    UseProfiles({"Ali", "Mona"}, 0);
    // Without a login in this process, the player that last logged in on this device.
    engine::Preferences::SetString(PlayerDataManager::LastPlayerIdPrefKey, "PLAYER-A");
    ASSERT_TRUE(OfflineDataManager::SavePlayerProfilesJson().ok());
    EXPECT_EQ(ReadFile(CopyPath()), CopyText("PLAYER-A"));
    // The preference was set to PLAYER-A above; the id of a login in this process takes precedence
    // over it.
    PlayFabAuthService::PlayFabId = "PLAYER-B";
    PlayerDataManager::LogOutClearAndCreatePlayerData();  // a reset's default, not yet seen by the server
    ASSERT_TRUE(OfflineDataManager::SavePlayerProfilesJson().ok());
    EXPECT_EQ(ReadFile(CopyPath()), CopyText("PLAYER-B", true));
    auto copy = OfflineDataManager::GetOfflineCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->playFabId, "PLAYER-B");
    EXPECT_TRUE(copy->placeholder);
    ASSERT_EQ(copy->profiles.size(), 1u);
    EXPECT_EQ(copy->profiles[0]->name, "Default");

    // The bare list of older versions: its player is unknown.
    UseProfiles({"Ali", "Mona"}, 0);
    // The list stands at the top level here, without the surrounding object that carries the
    // player and the placeholder mark. Loading must fall back to an empty id and false for these.
    WriteFile(CopyPath(), PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));
    copy = OfflineDataManager::GetOfflineCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->playFabId, "");
    EXPECT_FALSE(copy->placeholder);
    EXPECT_EQ(PlayerProfile::ListToJson(copy->profiles),
              PlayerProfile::ListToJson(PlayerDataManager::PlayerProfileList));
}

TEST_F(OfflineCopy, MissingEmptyOrNullCopiesCountAsNone) {
    // One capture spans all three cases: having no copy is a normal state and must not log
    // anything, unlike the damaged copies in the next test.
    Debug::ScopedCapture log;
    EXPECT_FALSE(OfflineDataManager::GetOfflineProfilesData());
    WriteFile(CopyPath(), "");
    EXPECT_FALSE(OfflineDataManager::GetOfflineProfilesData());
    WriteFile(CopyPath(), "null");
    EXPECT_FALSE(OfflineDataManager::GetOfflineProfilesData());
    EXPECT_EQ(log.Count(), 0u) << log.Text();
}

TEST_F(OfflineCopy, ADamagedCopyIsOneLogLineAndNoneButStaysOnDisk) {
    // In order: text cut off in the middle, an age of the wrong type, an object without a profile
    // list, a player id that is a number, and profiles given as an object instead of a list.
    for (const char* damaged : {R"([{"name":"Ali","age":)", R"([{"age":"four"}])", R"({"name":"Ali"})",
                                R"({"playFabId":7,"profiles":[]})", R"({"playFabId":"A","profiles":{}})"}) {
        WriteFile(CopyPath(), damaged);
        Debug::ScopedCapture log;
        EXPECT_FALSE(OfflineDataManager::GetOfflineProfilesData()) << damaged;
        EXPECT_EQ(log.Count(), 1u) << log.Text();
        EXPECT_TRUE(log.Contains("OfflineDataManager")) << log.Text();
        // The bytes must be unchanged: a failed load neither deletes nor rewrites the file.
        EXPECT_EQ(ReadFile(CopyPath()), damaged);
    }
}

TEST_F(OfflineCopy, DeletingTheCopyClearsUseOfflineData) {
    UseProfiles({"Ali"}, 0);
    ASSERT_TRUE(OfflineDataManager::UpdateCurrentlySelectedProfile().ok());
    ASSERT_TRUE(fs::exists(CopyPath()));
    ASSERT_TRUE(OfflineDataManager::DeleteOfflineData().ok());
    EXPECT_FALSE(fs::exists(CopyPath()));
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    EXPECT_FALSE(OfflineDataManager::GetOfflineProfilesData());
}

TEST_F(OfflineCopy, AFailedWriteKeepsTheOldFile) {
    // The target's name fits the folder but the temporary file's longer name does not, so the write
    // fails before anything touches the target.
    const std::string key(245, 'k');
    // With the common limit of 255 bytes for a file name, 245 + 5 for ".json" gives 250, which
    // fits. A temporary name only has to be more than five bytes longer to exceed the limit.
    const fs::path target = folder_.path() / (key + ".json");
    WriteFile(target, "old");
    // Shows that the target name itself can be written and read. Without this, a folder that
    // refuses the name would make the failure below prove nothing.
    ASSERT_EQ(ReadFile(target), "old");
    EXPECT_FALSE(OfflineDataManager::SaveContent("new", key).ok());
    EXPECT_EQ(ReadFile(target), "old");
}

TEST_F(OfflineCopy, AFailedCopyWriteLeavesUseOfflineDataUnset) {
    // A folder where the copy should be: the rename over it fails.
    fs::create_directories(CopyPath() / "blocker");
    UseProfiles({"Ali"}, 0);
    EXPECT_FALSE(OfflineDataManager::UpdateCurrentlySelectedProfile().ok());
    // The flag may be set only once the copy is on disk; otherwise it would announce offline data
    // that cannot be loaded.
    EXPECT_FALSE(OfflineDataManager::UseOfflineData);
    // The folder inside is still there, so the failed save did not clear the way by deleting what
    // stood at the target.
    EXPECT_TRUE(fs::is_directory(CopyPath() / "blocker"));
}

}  // namespace
