// The award check after content: which awards unlock and what the child profile keeps (dated, counted,
// saved), the "Reward Earned" event, the announcement cards (awards and queued den rewards), their hiding,
// and criteria that do not line up with the award table.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/RewardsUnlockCriteria.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/AvatarDisplay.h"
#include "rewards/AvatarPopUpPrefabController.h"
#include "rewards/AwardDisplay.h"
#include "rewards/AwardPopUpPrefabController.h"
#include "rewards/RegisterRewardsComponents.h"
#include "rewards/ToyData.h"
#include "rewards/avatarpopup.h"
#include "rewards/awardpopup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// The numbers are positional: audio, video, picture, games, interactive, each the count needed of
// that content type.
RewardsUnlockCriteriaobject Row(std::string name, int audio, int video, int picture, int games, int interactive) {
    return RewardsUnlockCriteriaobject{std::move(name), audio, video, picture, games, interactive};
}

// Reads the analytics file from the start, one JSON record per line, and keeps the matching ones
// in the order they were written. Blank lines are skipped, a record without an event name never
// matches a real one, and a file that cannot be opened gives an empty list. A line that is not
// JSON throws and fails the test.
std::vector<nlohmann::json> SentEvents(const std::string& name) {
    std::vector<nlohmann::json> records;
    std::ifstream in(LocalAnalytics::FilePath());
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        nlohmann::json record = nlohmann::json::parse(line);
        if (record.value("event", "") == name) records.push_back(std::move(record));
    }
    return records;
}

// Gives a test one child, three awards, room for four toys and two den backgrounds, and a
// remembered login. A test sets the child's counts or queues den rewards, calls Show, and then
// reads the profile, the cards, the analytics file and the number of saves.
class AwardUnlockTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The component types are registered before the first object is created.
        RegisterEngineComponents();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterRewardsComponents();
        ASSERT_FALSE(temp_.path().empty());
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        PlayFabAuthService::SetRememberMe(true);
        auto account = std::make_shared<PlayerAccountInfo>();
        account->email = "parent@example.org";
        PlayerDataManager::PlayerAccountInfo = account;
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        texture_ = Texture::Create(8, 8);
        display_ = std::make_unique<AwardDisplay>();
        // Award i takes type i: 0 is a picture award, 1 video and 2 audio. kRows lists its rows in
        // the same order, and the two are matched by index.
        const BundleType types[] = {BundleType::Picture, BundleType::Video, BundleType::Audio};
        for (int i = 0; i < 3; ++i) {
            AwardContentTypeItem item;
            Sprite* picture = Sprite::Create(texture_, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));
            // The sprites share one texture, so the name is what tells them apart; the profile
            // stores it along with the date of the award.
            picture->SetName("award-" + std::to_string(i));
            item.awards = Ref<Sprite>(picture);
            item.classType = types[i];
            display_->contents.push_back(item);
        }
        toys_ = std::make_unique<ToyData>();
        // Reward ids are used as indexes here, so toys 0 to 3 and backgrounds 0 and 1 have a slot
        // for their pictures.
        toys_->toysData.resize(4);
        toys_->denBackgroundsData.resize(2);
        StartClock();
        // Counts profile writes from here on; the token is kept so that TearDown can remove the
        // handler.
        writtenToken_ = PlayerDataManager::CurrentProfileWritten.Add([this] { ++saves_; });
    }

    void TearDown() override {
        // The event is static and the handler holds this, so it has to go before the fixture does.
        PlayerDataManager::CurrentProfileWritten.Remove(writtenToken_);
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }

    static PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }
    // No list at all and an empty list both read as nothing unlocked.
    static std::vector<int> Unlocked() { return Child().awardUnlocked.value_or(std::vector<int>{}); }
    static PlayerAchievements& Counts() { return *Child().playerAchievementsList; }

    // The screen with the award check comes alive; the cards are counted under its panel.
    // `alsoOnScreen` adds what else the screen carries, after the award check (as the home screen does).
    awardpopup* Show(std::vector<RewardsUnlockCriteriaobject> rows,
                     const std::function<void(GameObject*)>& alsoOnScreen = {}) {
        // Set before the screen is activated, because the check reads the rows during the one
        // frame that Show steps.
        titleData_->SetRewardsUnlockCriteria(RewardsUnlockCriteria{std::move(rows)});
        GameObject* screen = GameObject::Create("Screen");
        // Kept inactive until the references are wired, so the check comes alive with the card,
        // panel and container already in place.
        screen->SetActive(false);
        auto* check = screen->AddComponent<awardpopup>();
        check->_awardDisplay = Ref<AwardDisplay>(display_.get());
        check->denData = Ref<ToyData>(toys_.get());
        container_ = GameObject::Create("Container");
        panel_ = GameObject::Create("Panel");
        panel_->transform()->SetParent(container_->transform());
        GameObject* card = GameObject::Create("Card");
        // The template is inactive and lies outside the panel. Cards shown to the child are found
        // under the panel, and one test expects them to be active, so that cannot be confused with
        // the template.
        card->SetActive(false);
        auto* controller = card->AddComponent<AwardPopUpPrefabController>();
        GameObject* picture = GameObject::Create("Picture");
        // Den toy cards resize this picture, and the tests read the size back from its
        // RectTransform.
        picture->AddComponent<RectTransform>();
        picture->transform()->SetParent(card->transform());
        controller->Awardprofile = Ref<Image>(picture->AddComponent<Image>());
        GameObject* frame = GameObject::Create("Frame");
        frame->transform()->SetParent(card->transform());
        // The frame starts hidden, so a background card has to switch it on; an award or toy card
        // can leave it alone.
        frame->SetActive(false);
        controller->denBackgroundFrame = Ref<Image>(frame->AddComponent<Image>());
        GameObject* inFrame = GameObject::Create("InFrame");
        inFrame->transform()->SetParent(frame->transform());
        controller->denBackgroundImage = Ref<Image>(inFrame->AddComponent<Image>());
        GameObject* name = GameObject::Create("Name");
        name->transform()->SetParent(card->transform());
        controller->awardName = Ref<Text>(name->AddComponent<Text>());
        GameObject* title = GameObject::Create("Title");
        title->transform()->SetParent(card->transform());
        controller->titleText = Ref<Text>(title->AddComponent<Text>());
        check->_awardPopUpPrefabController = Ref<GameObject>(card);
        check->panel = Ref<Transform>(panel_->transform());
        check->awardPopUp = Ref<GameObject>(container_);
        // Called while the screen is still inactive and after the award check was added, so extra
        // components follow it on the same object. An empty function tests false and is skipped.
        if (alsoOnScreen) alsoOnScreen(screen);
        screen->SetActive(true);
        Frames(1);
        return check;
    }
    // Returns the cards in child order, which the queue test relies on as the order of
    // announcement. Each Show makes a new panel, so cards from an earlier screen are not included.
    std::vector<AwardPopUpPrefabController*> Cards() const {
        std::vector<AwardPopUpPrefabController*> cards;
        if (!panel_) return cards;
        for (int i = 0; i < static_cast<int>(panel_->transform()->childCount()); ++i)
            cards.push_back(panel_->transform()->GetChild(i)->gameObject()->GetComponent<AwardPopUpPrefabController>());
        return cards;
    }
    static std::string NameOf(const AwardPopUpPrefabController* card) { return card->awardName->text(); }

    testsupport::TempFolder temp_{"award-unlock"};
    TitleDataManager* titleData_ = nullptr;
    Texture* texture_ = nullptr;
    // The fixture owns the display data and the check only refers to it, so these members must
    // live as long as the screens do; they are destroyed after TearDown has run.
    std::unique_ptr<AwardDisplay> display_;
    std::unique_ptr<ToyData> toys_;
    // Empty unless a test adds an avatar check. It is a member, not a local, so that it outlives
    // the screen that refers to it.
    std::unique_ptr<AvatarDisplay> avatars_;
    GameObject* panel_ = nullptr;
    GameObject* container_ = nullptr;
    int saves_ = 0;
    Event<>::Token writtenToken_ = 0;
};

// Thresholds by award index: 3 pictures, 2 videos, 4 audio. The order has to match the types given
// to display_ in SetUp.
const std::vector<RewardsUnlockCriteriaobject> kRows = {
    Row("Star Reader", 0, 0, 3, 0, 0), Row("Movie Friend", 0, 2, 0, 0, 0), Row("Super Listener", 4, 0, 0, 0, 0)};

TEST_F(AwardUnlockTest, AnAwardIsRecordedDatedCountedSavedAndAnnouncedOnce) {
    // Exactly the first row's threshold; with no videos or audio the other two awards stay locked.
    Counts().Picture = 3;
    Show(kRows);
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(Counts().Award, 1);
    EXPECT_EQ(Preferences::GetInt(awardpopup::kAwardPopUpIndexKey, -1), 0);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(NameOf(Cards()[0]), "Star Reader");
    // The template is inactive, so this shows that the card made from it was switched on.
    EXPECT_TRUE(Cards()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(Cards()[0]->isDenData);
    // The static scene data holds the award announced last: its sprite, its criteria row and its
    // display entry.
    EXPECT_EQ(DataControllerSynopsisScene::awardPopUpSprite.Get(), display_->contents[0].awards.Get());
    ASSERT_TRUE(DataControllerSynopsisScene::RewardsUnlockCriteriaobject);
    EXPECT_EQ(DataControllerSynopsisScene::RewardsUnlockCriteriaobject->Name, "Star Reader");
    ASSERT_TRUE(DataControllerSynopsisScene::_awardDisplay);
    EXPECT_EQ(DataControllerSynopsisScene::_awardDisplay->classType, BundleType::Picture);
    ASSERT_TRUE(Child().AwardDateLists);
    ASSERT_EQ(Child().AwardDateLists->size(), 1u);
    EXPECT_EQ(Child().AwardDateLists->at(0).awardIndex, 0);
    EXPECT_EQ(Child().AwardDateLists->at(0).awardSpriteName, "award-0");
    EXPECT_FALSE(Child().AwardDateLists->at(0).date.value_or("").empty());
    // The unlock, the count and the date together take one write, not one each.
    EXPECT_EQ(saves_, 1);

    // The next screen of the kind skips it: it is the last announced and already unlocked.
    Show(kRows);
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_TRUE(Cards().empty());
    // Also once another award was announced since.
    Preferences::SetInt(awardpopup::kAwardPopUpIndexKey, 2);
    // With index 2 remembered, the last-announced value no longer covers award 0. The child's own
    // list must keep it from being granted again, and the count stays at 1.
    Show(kRows);
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(Counts().Award, 1);
}

TEST_F(AwardUnlockTest, EachAwardCountsItsOwnContentType) {
    struct Case {
        const char* name;
        int audio, video, picture;
        std::vector<int> unlocked;
    };
    // In the third case 9 audio items pass the 4 needed for award 2, while 1 video and 2 pictures
    // each fall one short of theirs; a shared total would have unlocked all three. The last case
    // reaches awards 0 and 1 in one pass.
    const Case cases[] = {
        {"one below", 0, 0, 2, {}},
        {"exactly", 0, 0, 3, {0}},
        {"other types do not count", 9, 1, 2, {2}},
        {"two in one pass", 0, 2, 5, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one child, so the unlocked list, the remembered index and the counts are
        // reset each time; otherwise an award from an earlier case would be skipped as already
        // unlocked.
        Child().awardUnlocked.reset();
        Preferences::DeleteKey(awardpopup::kAwardPopUpIndexKey);
        Counts() = PlayerAchievements();
        Counts().Audio = c.audio;
        Counts().Video = c.video;
        Counts().Picture = c.picture;
        Show(kRows);
        EXPECT_EQ(Unlocked(), c.unlocked);
        EXPECT_EQ(Cards().size(), c.unlocked.size());
        EXPECT_EQ(Counts().Award, static_cast<int>(c.unlocked.size()));
        // Awards are handled in index order, so the last entry is the highest. Calling back() on
        // an empty list is undefined, hence the guard.
        if (!c.unlocked.empty()) {
            EXPECT_EQ(Preferences::GetInt(awardpopup::kAwardPopUpIndexKey, -1), c.unlocked.back())
                << "the highest index announced is remembered";
        }
    }
}

TEST_F(AwardUnlockTest, RewardEarnedCarriesTheCriterionAsAnIntegerTheNameAndFirstEarned) {
    // Meets the second row exactly and no other, so a single event is expected.
    Counts().Video = 2;
    Show(kRows);
    const auto sent = SentEvents(awardpopup::kRewardEarnedEvent);
    ASSERT_EQ(sent.size(), 1u);
    const nlohmann::json& properties = sent[0]["properties"];
    ASSERT_TRUE(properties["Reward Type"].is_number_integer()) << properties.dump();
    // The value is the row's threshold of 2 videos, not the award's index, which is 1.
    EXPECT_EQ(properties["Reward Type"].get<int>(), 2);
    EXPECT_EQ(properties["Reward Name"].get<std::string>(), "Movie Friend");
    EXPECT_EQ(properties["First Earned"].get<bool>(), true);
}

TEST_F(AwardUnlockTest, TheCardContainerShowsAtOnceAndScalesToZeroAfterThreeSeconds) {
    Counts().Picture = 3;
    Show(kRows);
    EXPECT_EQ(container_->transform()->localScale().x, 1);
    // Sets a lower bound: after 2.5 seconds the container must still be at full size. The wait
    // below then checks that it does reach zero.
    Seconds(2.5);
    EXPECT_EQ(container_->transform()->localScale().x, 1);
    ASSERT_TRUE(StepUntil([&] { return container_->transform()->localScale().x == 0; }));
}

TEST_F(AwardUnlockTest, AwardsWithoutACriteriaRowAreSkippedWithOneLogLine) {
    Counts().Picture = 3;
    // Five videos would pass the 2 that kRows asks for, but no row is given for award 1 here, so
    // it stays locked. Awards 1 and 2 account for the two warnings.
    Counts().Video = 5;
    Debug::ScopedCapture log;
    Show({Row("Star Reader", 0, 0, 3, 0, 0)});
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(log.CountContaining(LogType::Warning, "has no unlock criteria row"), 2u) << log.Text();
}

TEST_F(AwardUnlockTest, QueuedDenRewardsShowOneCardEachInQueueOrderAndEmptyTheQueue) {
    // These rules supply the name and picture size for a queued reward, looked up by type and id.
    // The first gives no size, so its card is expected at 200 x 200; the third sets 120 x 80.
    titleData_->SetDenUnlockDataJson(R"([
        {"targetType": "finishContent", "targetCount": 1, "targetValue": ["a"], "rewardType": "Toy", "rewardId": 2,
         "name": "Teddy"},
        {"targetType": "finishContent", "targetCount": 1, "targetValue": ["b"], "rewardType": "Background",
         "rewardId": 1, "name": "Beach"},
        {"targetType": "finishContent", "targetCount": 1, "targetValue": ["c"], "rewardType": "Toy", "rewardId": 3,
         "name": "Kite", "bannerIconSizeX": 120, "bannerIconSizeY": 80}])");
    Sprite* kite = Sprite::Create(texture_, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));
    // The icon goes into slot 3 because the rule for Kite has reward id 3; the background below
    // uses slot 1 in the same way.
    toys_->toysData[3].toyIcon = Ref<Sprite>(kite);
    Sprite* beach = Sprite::Create(texture_, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));
    toys_->denBackgroundsData[1].orignalBackground = Ref<Sprite>(beach);
    // Five entries are queued and three become cards. The toys are split by a background, so
    // grouping by type would give a different order from the queue's.
    Child().AddDenRewardToQueue("Toy", 2);
    Child().AddDenRewardToQueue("Background", 1);
    Child().AddDenRewardToQueue("Toy", 3);
    Child().AddDenRewardToQueue("Toy", 7);      // no rule grants it
    Child().AddDenRewardToQueue("Sticker", 1);  // not a den reward type
    // Taken before Show, so that the check afterwards looks at the key the queue was stored under.
    const std::string key = Child().GetDenRewardsKey();

    Show(kRows);
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(NameOf(cards[0]), "Teddy");
    EXPECT_EQ(cards[0]->titleText->text(), "New Toy unlocked!");
    EXPECT_EQ(cards[0]->Awardprofile->rectTransform()->sizeDelta(), Vector2(200, 200));
    EXPECT_TRUE(cards[0]->Awardprofile->preserveAspect());
    EXPECT_EQ(NameOf(cards[1]), "Beach");
    EXPECT_EQ(cards[1]->titleText->text(), "New Background unlocked!");
    // A background card hides the ordinary picture and shows the framed one instead, whereas a toy
    // card uses the ordinary picture.
    EXPECT_FALSE(cards[1]->Awardprofile->gameObject()->activeSelf());
    EXPECT_TRUE(cards[1]->denBackgroundFrame->gameObject()->activeSelf());
    EXPECT_EQ(cards[1]->denBackgroundImage->sprite(), beach);
    EXPECT_EQ(NameOf(cards[2]), "Kite");
    EXPECT_EQ(cards[2]->Awardprofile->sprite(), kite);
    EXPECT_EQ(cards[2]->Awardprofile->rectTransform()->sizeDelta(), Vector2(120, 80));
    // The child has no content counted, so no award card is mixed in. An award card has this flag
    // off, as the first test checks.
    for (auto* card : cards) EXPECT_TRUE(card->isDenData);
    EXPECT_FALSE(Preferences::HasKey(key)) << "the queue is emptied";
    // The container opens for den rewards alone, even though no award was unlocked.
    EXPECT_EQ(container_->transform()->localScale().x, 1);
}

TEST_F(AwardUnlockTest, WithoutARememberedLoginNoAwardsButDenRewardsStillShow) {
    PlayFabAuthService::SetRememberMe(false);
    // Enough for the first award, so its absence below is due to the login and not to the count.
    Counts().Picture = 3;
    titleData_->SetDenUnlockDataJson(
        R"([{"targetType": "finishContent", "targetCount": 1, "targetValue": ["a"], "rewardType": "Toy",
             "rewardId": 2, "name": "Teddy"}])");
    Child().AddDenRewardToQueue("Toy", 2);
    Show(kRows);
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_EQ(Counts().Award, 0);
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(NameOf(Cards()[0]), "Teddy");
    // Showing den rewards empties their queue but does not write the profile.
    EXPECT_EQ(saves_, 0);
}

TEST_F(AwardUnlockTest, AnAvatarAskingForOneAwardIsAnnouncedOnTheScreenWhereTheFirstAwardIs) {
    // Starts a chain: three pictures unlock award 0, that raises the award count from 0 to 1, and
    // the avatar row asking for one award is then met. It works in one pass because the award
    // check comes first on the screen.
    Counts().Picture = 3;
    titleData_->SetAvatarUnlockCriteria(AvatarUnlockCriteria{
        {AvatarUnlockCriteriaObject{"free", 0, 0, 0, 0, 0}, AvatarUnlockCriteriaObject{"one award", 0, 0, 0, 1, 0}}});
    avatars_ = std::make_unique<AvatarDisplay>();
    // Two avatars for two rows, so index 1 is the one-award avatar.
    avatars_->contents.resize(2);
    // Filled in by the function below, which Show calls before it returns; capturing local
    // variables by reference is therefore fine.
    GameObject* avatarPanel = nullptr;
    Show(kRows, [&](GameObject* screen) {
        auto* check = screen->AddComponent<avatarpopup>();
        check->avatarDisplay = Ref<AvatarDisplay>(avatars_.get());
        GameObject* container = GameObject::Create("AvatarContainer");
        avatarPanel = GameObject::Create("AvatarPanel");
        avatarPanel->transform()->SetParent(container->transform());
        GameObject* card = GameObject::Create("AvatarCard");
        card->SetActive(false);
        card->AddComponent<AvatarPopUpPrefabController>();
        check->_avatarPopUpPrefabController = Ref<GameObject>(card);
        check->panel = Ref<Transform>(avatarPanel->transform());
        check->avatarPopUp = Ref<GameObject>(container);
    });
    EXPECT_EQ(Unlocked(), std::vector<int>{0});
    EXPECT_EQ(Child().avatarUnlocked.value_or(std::vector<int>{}), std::vector<int>{1})
        << "the all-zero row is never announced; the one-award row is, in the same pass";
    // Stops the test here if the function never ran, since the next line dereferences the pointer.
    ASSERT_NE(avatarPanel, nullptr);
    EXPECT_EQ(avatarPanel->transform()->childCount(), 1);
    EXPECT_EQ(Counts().Avatars, 1);
}

}  // namespace
