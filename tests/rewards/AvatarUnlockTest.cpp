// The avatar check after content: which criteria rows unlock, what the child profile keeps (saved at
// once), the announcement card, and rows that do not line up with the avatar table.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/store/AtomicFile.h"
#include "rewards/AvatarDisplay.h"
#include "rewards/AvatarPopUpPrefabController.h"
#include "rewards/avatarpopup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// The numbers are positional: content, avatars, toys, awards, backgrounds. A zero asks for nothing
// of that kind.
AvatarUnlockCriteriaObject Row(std::string name, int content, int avatars, int toys, int awards, int backgrounds) {
    return AvatarUnlockCriteriaObject{std::move(name), content, avatars, toys, awards, backgrounds};
}

// Gives a test one child profile, three avatars and a remembered login. Tests set the child's
// counts, call Show with criteria rows, and then read back the profile, the cards under the panel
// and the number of saves.
class AvatarUnlockTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_FALSE(temp_.path().empty());
        // The data path points at the temporary folder before preferences are reloaded and before
        // any profile is written.
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        // The check unlocks nothing without a remembered login, so the fixture turns it on and one
        // test turns it off again.
        PlayFabAuthService::SetRememberMe(true);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        display_ = std::make_unique<AvatarDisplay>();
        // Three avatars with indexes 0 to 2. Criteria rows are matched to them by index, so a test
        // passing fewer rows leaves avatars without one.
        display_->contents.resize(3);
        StartClock();
        // Subscribed last, so that saves_ counts what the check writes and not anything done
        // during set-up.
        writtenToken_ = PlayerDataManager::CurrentProfileWritten.Add([this] { ++saves_; });
    }

    void TearDown() override {
        // The handler captures this and the event is static, so it must be removed before the
        // fixture object is destroyed.
        PlayerDataManager::CurrentProfileWritten.Remove(writtenToken_);
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }

    static PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }
    // A child who has never unlocked anything may have no list at all; that reads as an empty one.
    static std::vector<int> Unlocked() { return Child().avatarUnlocked.value_or(std::vector<int>{}); }

    // The screen with the avatar check comes alive; the cards are counted under its panel.
    avatarpopup* Show(std::vector<AvatarUnlockCriteriaObject> rows) {
        // The criteria are in place before the screen comes alive, since the check runs within the
        // single frame stepped at the end.
        titleData_->SetAvatarUnlockCriteria(AvatarUnlockCriteria{std::move(rows)});
        GameObject* screen = GameObject::Create("Screen");
        // The screen stays inactive while the check's references are filled in. Activating it last
        // means the check never starts with half of them unset.
        screen->SetActive(false);
        auto* check = screen->AddComponent<avatarpopup>();
        check->avatarDisplay = Ref<AvatarDisplay>(display_.get());
        GameObject* container = GameObject::Create("Container");
        panel_ = GameObject::Create("Panel");
        panel_->transform()->SetParent(container->transform());
        GameObject* card = GameObject::Create("Card");
        // The template card is inactive and is not a child of the panel, so Cards() does not count
        // it.
        card->SetActive(false);
        card->AddComponent<AvatarPopUpPrefabController>();
        check->_avatarPopUpPrefabController = Ref<GameObject>(card);
        check->panel = Ref<Transform>(panel_->transform());
        check->avatarPopUp = Ref<GameObject>(container);
        container_ = container;
        screen->SetActive(true);
        Frames(1);
        return check;
    }
    // Show makes a new panel, so this counts the cards of the latest screen; before the first Show
    // there is no panel and the answer is 0.
    int Cards() const { return panel_ ? static_cast<int>(panel_->transform()->childCount()) : 0; }

    testsupport::TempFolder temp_{"avatar-unlock"};
    TitleDataManager* titleData_ = nullptr;
    std::unique_ptr<AvatarDisplay> display_;
    GameObject* panel_ = nullptr;
    GameObject* container_ = nullptr;
    int saves_ = 0;
    Event<>::Token writtenToken_ = 0;
};

TEST_F(AvatarUnlockTest, RowsQualifyOnlyWhenEveryCountIsReachedAndSomethingIsAsked) {
    struct Case {
        AvatarUnlockCriteriaObject row;
        avatarpopup::Counts counts;
        bool qualifies;
    };
    // A row's numbers and Counts are ordered differently: awards come fourth in Row but fifth in
    // Counts, as the two award cases show. The first titles case has 9 of everything else and
    // still fails, because 2 titles are below 3.
    const Case cases[] = {
        {Row("free", 0, 0, 0, 0, 0), {5, 5, 5, 5, 5}, false},
        {Row("one award", 0, 0, 0, 1, 0), {0, 0, 0, 0, 0}, false},
        {Row("one award", 0, 0, 0, 1, 0), {0, 0, 0, 0, 1}, true},
        {Row("three titles", 3, 0, 0, 0, 0), {2, 9, 9, 9, 9}, false},
        {Row("three titles", 3, 0, 0, 0, 0), {3, 0, 0, 0, 0}, true},
        {Row("toys and award", 0, 0, 2, 1, 0), {0, 0, 2, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.Name);
        EXPECT_EQ(avatarpopup::Qualifies(c.row, c.counts), c.qualifies);
    }
}

TEST_F(AvatarUnlockTest, AnUnlockIsRecordedCountedAnnouncedOnceAndSavedAtOnce) {
    Child().playerAchievementsList->Award = 1;
    // Only index 1 can unlock: the first row asks for nothing and the third wants 99 titles. Using
    // the middle index shows that rows are matched by position and that the first row does not
    // stop the pass.
    Show({Row("free", 0, 0, 0, 0, 0), Row("one award", 0, 0, 0, 1, 0), Row("far", 99, 0, 0, 0, 0)});
    EXPECT_EQ(Unlocked(), std::vector<int>{1});
    EXPECT_EQ(Child().playerAchievementsList->Avatars, 1);
    // The default of -1 is no valid index, so a key that was never written cannot pass for an
    // announcement.
    EXPECT_EQ(Preferences::GetInt(avatarpopup::kAvatarPopUpIndexKey, -1), 1);
    EXPECT_EQ(Cards(), 1);
    EXPECT_EQ(saves_, 1) << "the unlock is written before anything else can lose it";
    ASSERT_TRUE(DataControllerSynopsisScene::AvatarUnlockCriteriaObject);
    EXPECT_EQ(DataControllerSynopsisScene::AvatarUnlockCriteriaObject->Name, "one award");
    EXPECT_EQ(container_->transform()->localScale().x, 1);
    // Steps until the first announcement has closed, so that the second screen starts with nothing
    // running from the first.
    ASSERT_TRUE(StepUntil([&] { return container_->transform()->localScale().x == 0; }));

    Show({Row("free", 0, 0, 0, 0, 0), Row("one award", 0, 0, 0, 1, 0), Row("far", 99, 0, 0, 0, 0)});
    EXPECT_EQ(Unlocked(), std::vector<int>{1}) << "an unlocked avatar is not announced again";
    EXPECT_EQ(Cards(), 0);
}

TEST_F(AvatarUnlockTest, AnUnlockSurvivesARestartRightAfterIt) {
    Child().playerAchievementsList->Award = 1;
    Show({Row("one award", 0, 0, 0, 1, 0)});
    // Confirms the unlock happened before memory is wiped; without it a failure below could mean
    // either no unlock or no save.
    ASSERT_EQ(Preferences::GetInt(avatarpopup::kAvatarPopUpIndexKey, -1), 0);
    // The process ends here: what is in memory is gone, only the written list file is read back.
    PlayerDataManager::ResetForTests();
    const auto text = ReadWholeFile(PlayerDataManager::PlayerProfileListPath());
    ASSERT_TRUE(text) << text.error();
    const auto stored = PlayerProfile::ListFromJson(*text);
    // Checks from the outside in: the text parsed, it holds a list, the list is not empty, and its
    // first entry is set. The dereferences below rely on all four.
    ASSERT_TRUE(stored && *stored && !(*stored)->empty() && (**stored)[0]);
    const PlayerProfile& child = *(**stored)[0];
    EXPECT_EQ(child.avatarUnlocked.value_or(std::vector<int>{}), std::vector<int>{0});
    ASSERT_TRUE(child.playerAchievementsList);
    EXPECT_EQ(child.playerAchievementsList->Avatars, 1);
}

TEST_F(AvatarUnlockTest, WithoutARememberedLoginNothingUnlocks) {
    PlayFabAuthService::SetRememberMe(false);
    // Three pictures satisfy the row exactly, so the login is the one thing that can hold the
    // avatar back.
    Child().playerAchievementsList->Picture = 3;
    Show({Row("three titles", 3, 0, 0, 0, 0)});
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_EQ(Cards(), 0);
    EXPECT_EQ(saves_, 0);
}

TEST_F(AvatarUnlockTest, DonatedToysStillCountSoDonatingNeverTakesAnAvatarBack) {
    Child().collectedRewards->toys = std::vector<int>{4};
    // Toy 4 is both owned and donated and counts once: the distinct toys are 1, 2 and 4, so the
    // total is 3, not 4.
    Child().collectedRewards->donatedToys = std::vector<int>{1, 4, 2};
    Child().collectedRewards->backgrounds = std::vector<int>{0, 2};
    const avatarpopup::Counts counts = avatarpopup::CountsOf(Child());
    EXPECT_EQ(counts.toys, 3);
    EXPECT_EQ(counts.backgrounds, 2);
    Show({Row("three toys", 0, 0, 3, 0, 2)});
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
}

TEST_F(AvatarUnlockTest, AvatarsWithoutACriteriaRowAreSkippedWithOneLogLine) {
    // One video makes one title, just as pictures do in the test above, so the single row is met.
    // Avatars 1 and 2 have no row and log one warning each, giving the two lines expected.
    Child().playerAchievementsList->Video = 1;
    Debug::ScopedCapture log;
    Show({Row("one title", 1, 0, 0, 0, 0)});
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(log.CountContaining(LogType::Warning, "has no unlock criteria row"), 2u) << log.Text();
}

}  // namespace
