// The profile screen's award and avatar galleries: the grid layout and order, locked and unlocked looks,
// criteria that do not match the tables, the award and avatar cards (texts, dates, select), highlighting,
// tabs and tips.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/AvatarUnlockCriteria.h"
#include "backend/PlayFabAuthService.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/RewardsUnlockCriteria.h"
#include "backend/TipsDataArray.h"
#include "backend/TitleDataManager.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/DataManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/serial/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/ui/Text.h"
#include "rewards/AvatarDisplay.h"
#include "rewards/AvatarNotification.h"
#include "rewards/AvatarSpawner.h"
#include "rewards/AwardDisplay.h"
#include "rewards/AwardPrefabController.h"
#include "rewards/AwardsSpawn.h"
#include "rewards/ButtonBackgroundChange.h"
#include "rewards/NotificationPrefabController.h"
#include "rewards/RegisterRewardsComponents.h"
#include "rewards/TipsDescriptionPrefabController.h"
#include "rewards/avatarpopup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// The RectTransform is added before parenting, so the object is already a UI node when it joins
// the parent. A null parent leaves it at the top level, which the screens and item templates rely
// on.
GameObject* UiObject(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    if (parent) object->transform()->SetParent(parent->transform());
    return object;
}

Text* TextUnder(const std::string& name, GameObject* parent) { return UiObject(name, parent)->AddComponent<Text>(); }

// Gives a test one child profile, criteria tables and a hand-built profile screen. The order
// matters: SetAwards, SetAvatars and SetCriteria first, then changes to Child() or to the
// announcement statics, and Show last, because the grids are filled from that state when the
// screen becomes active. Tests of other screens skip Show and build their own objects.
class ProfileGalleriesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterEngineComponents();
        RegisterUiComponents();
        RegisterUiControls();
        RegisterRewardsComponents();
        ASSERT_FALSE(temp_.path().empty());
        // The data path has to point at the temporary folder before the preferences are reloaded;
        // the other way round, the reload would not work from this test's folder.
        Application::SetPersistentDataPath(temp_.path());
        Preferences::ReloadForTests();
        PlayFabAuthService::SetRememberMe(true);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        // One profile, selected by index 0, is the record that Child() returns and that the screen
        // treats as current.
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Amira", 5, 1)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        titleData_ = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
        texture_ = Texture::Create(8, 8);
        lock_ = MakeSprite("lock");
        StartClock();
    }

    // Preferences are reloaded so that values set by one test, such as the announced avatar's
    // index, do not stay in memory for the next. The temporary folder still exists here, since
    // fixture members are destroyed only after TearDown.
    void TearDown() override {
        Preferences::ReloadForTests();
        EngineFixture::TearDown();
    }

    // The sprites share one 8 by 8 texture and differ only by object and name, so the tests
    // identify a picture by its name.
    Sprite* MakeSprite(const std::string& name) {
        Sprite* sprite = Sprite::Create(texture_, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f, Vector4(0, 0, 0, 0));
        sprite->SetName(name);
        return sprite;
    }

    // Award i gets the picture "award-i" and the type types[i]. The number in the name is the
    // table index, which lets a test read the laid-out order straight from the names. A new call
    // replaces the former table, so Show has to follow it.
    void SetAwards(const std::vector<BundleType>& types) {
        awards_ = std::make_unique<AwardDisplay>();
        for (std::size_t i = 0; i < types.size(); ++i) {
            AwardContentTypeItem item;
            item.awards = Ref<Sprite>(MakeSprite("award-" + std::to_string(i)));
            item.classType = types[i];
            awards_->contents.push_back(item);
        }
    }
    void SetAvatars(int n) {
        avatars_ = std::make_unique<AvatarDisplay>();
        for (int i = 0; i < n; ++i) {
            AvatarContentTypeItem item;
            // The small and the large icon share one sprite, so a check by name holds for
            // whichever of the two a view uses.
            Sprite* picture = MakeSprite("avatar-" + std::to_string(i));
            item.smallContentIcon = Ref<Sprite>(picture);
            item.largeContentIcon = Ref<Sprite>(picture);
            avatars_->contents.push_back(item);
        }
    }
    // Rows belong to table entries by position: row i states what entry i needs. Nothing here
    // compares the lengths, which lets the mismatch test pass tables of a different size.
    void SetCriteria(std::vector<RewardsUnlockCriteriaobject> awardRows,
                     std::vector<AvatarUnlockCriteriaObject> avatarRows) {
        titleData_->SetRewardsUnlockCriteria(RewardsUnlockCriteria{std::move(awardRows)});
        titleData_->SetAvatarUnlockCriteria(AvatarUnlockCriteria{std::move(avatarRows)});
    }

    // An item template: picture, lock mark (second child), button calling the tap by name.
    GameObject* ItemTemplate(const std::string& name, const char* tap) {
        GameObject* item = UiObject(name, nullptr);
        // The template is switched off before its components are added, so it does not come alive
        // itself and only serves as the source for grid items.
        item->SetActive(false);
        auto* controller = item->AddComponent<AwardPrefabController>();
        GameObject* picture = UiObject("Picture", item);
        controller->image = Ref<Image>(picture->AddComponent<Image>());
        // Creation order fixes the child index: the picture is child 0 and the lock mark child 1,
        // where the unlock test looks for it with GetChild(1).
        UiObject("Lock", item);
        auto* button = item->AddComponent<Button>();
        // The button stores a target and a method name instead of a function, so the name passed
        // as tap has to be one that the controller has registered.
        PersistentCall call;
        call.target = Ref<Object>(controller);
        call.method = tap;
        button->onClick.AddPersistentCall(std::move(call));
        return item;
    }

    // The profile screen with both galleries and both cards comes alive.
    void Show() {
        GameObject* screen = UiObject("Screen", nullptr);
        // The screen stays inactive while it is wired up. Its components would otherwise start
        // with empty references; switching it on at the end lets them start with the complete set.
        screen->SetActive(false);
        awardRow1_ = UiObject("Row1", screen);
        awardRow2_ = UiObject("Row2", screen);
        avatarGrid_ = UiObject("Avatars", screen);
        GameObject* awardCard = UiObject("AwardCard", screen);
        awardCard_ = awardCard->AddComponent<NotificationPrefabController>();
        awardCard_->awardImage = Ref<Image>(UiObject("Picture", awardCard)->AddComponent<Image>());
        awardCard_->awardTitle = Ref<Text>(TextUnder("Title", awardCard));
        awardCard_->awardDescription = Ref<Text>(TextUnder("Description", awardCard));
        awardCard_->awardStatus = Ref<Text>(TextUnder("Status", awardCard));
        awardCard_->awardDate = Ref<Text>(TextUnder("Date", awardCard));
        GameObject* avatarCard = UiObject("AvatarCard", screen);
        avatarCard_ = avatarCard->AddComponent<AvatarNotification>();
        avatarCard_->avatarImage = Ref<Image>(UiObject("Picture", avatarCard)->AddComponent<Image>());
        avatarCard_->avatarName = Ref<Text>(TextUnder("Name", avatarCard));
        avatarCard_->avatarDescription = Ref<Text>(TextUnder("Description", avatarCard));
        avatarCard_->selectButton = Ref<GameObject>(UiObject("Select", avatarCard));
        // One image plays the profile picture for both the avatar card and the spawner. A test can
        // therefore see in one place the picture set at opening and the one set by a later choice.
        profilePicture_ = UiObject("ProfilePicture", screen)->AddComponent<Image>();
        avatarCard_->profile = Ref<Image>(profilePicture_);
        avatarCard_->ProfileImageAward = Ref<Image>(profilePicture_);
        avatarCard_->avatarDisplay = Ref<AvatarDisplay>(avatars_.get());
        cover_ = UiObject("Cover", screen);

        auto* spawn = screen->AddComponent<AwardsSpawn>();
        spawn->horizontalPanel1 = Ref<Transform>(awardRow1_->transform());
        spawn->horizontalPanel2 = Ref<Transform>(awardRow2_->transform());
        spawn->avatarPanel = Ref<Transform>(avatarGrid_->transform());
        spawn->achievementUI = Ref<NotificationPrefabController>(awardCard_);
        spawn->_avatarNotification = Ref<AvatarNotification>(avatarCard_);
        // The two templates differ in the tap method: an award item opens the award card, an
        // avatar item the avatar card.
        spawn->awards = Ref<GameObject>(ItemTemplate("AwardItem", "setNotificationImage"));
        spawn->avatars = Ref<GameObject>(ItemTemplate("AvatarItem", "setAvatarNotification"));
        // The tables stay owned by the fixture and the components get only references to them, so
        // they must be set before this point.
        spawn->_awardDisplay = Ref<AwardDisplay>(awards_.get());
        spawn->_avatarDisplay = Ref<AvatarDisplay>(avatars_.get());
        spawn->ProfileImageAward = Ref<Image>(profilePicture_);
        spawn->lockSprite = Ref<Sprite>(lock_);
        spawn->topMostPanel = Ref<GameObject>(cover_);
        spawn_ = spawn;
        screen->SetActive(true);
        // Two frames pass so that the start-up work is over, including the hiding of the cover,
        // before a test reads the grids.
        Frames(2);
    }

    // Takes the child by position, so i is the place in the laid-out row or grid and not the table
    // index. The two differ in the avatar grid, where place 0 can hold avatar 6.
    static AwardPrefabController* Item(GameObject* parent, int i) {
        return parent->transform()->GetChild(i)->gameObject()->GetComponent<AwardPrefabController>();
    }
    static std::vector<std::string> Pictures(GameObject* parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->transform()->childCount(); ++i) {
            AwardPrefabController* item = Item(parent, i);
            // An item without a picture still adds an entry, so places in the result keep matching
            // child positions.
            names.push_back(item->picture ? item->picture->name() : "");
        }
        return names;
    }
    // Dereferences the list and its first entry unchecked, which holds because SetUp fills both
    // before a test body runs.
    static PlayerProfile& Child() { return *(*PlayerDataManager::PlayerProfileList)[0]; }

    testsupport::TempFolder temp_{"profile-galleries"};
    TitleDataManager* titleData_ = nullptr;
    Texture* texture_ = nullptr;
    Sprite* lock_ = nullptr;
    std::unique_ptr<AwardDisplay> awards_;
    std::unique_ptr<AvatarDisplay> avatars_;
    GameObject* awardRow1_ = nullptr;
    GameObject* awardRow2_ = nullptr;
    GameObject* avatarGrid_ = nullptr;
    GameObject* cover_ = nullptr;
    NotificationPrefabController* awardCard_ = nullptr;
    AvatarNotification* avatarCard_ = nullptr;
    Image* profilePicture_ = nullptr;
    AwardsSpawn* spawn_ = nullptr;
};

// Makes n equal rows asking for count picture books. The count sits in the fourth field: in the
// tests below, a row with 3 there reads "Read 3 Picture Books", while 4 in the third field reads
// "Watch 4 Videos".
std::vector<RewardsUnlockCriteriaobject> PictureRows(int n, int count) {
    return std::vector<RewardsUnlockCriteriaobject>(static_cast<std::size_t>(n),
                                                    RewardsUnlockCriteriaobject{"Reader", 0, 0, count, 0, 0});
}
// Rows that give only a name and no counts, which leaves nothing to earn: such an avatar is
// unlocked from the start.
std::vector<AvatarUnlockCriteriaObject> FreeRows(int n) {
    return std::vector<AvatarUnlockCriteriaObject>(static_cast<std::size_t>(n), AvatarUnlockCriteriaObject{"Free"});
}

TEST_F(ProfileGalleriesTest, SevenAwardsFillRowsOfThreeAndFourAndTwelveAvatarsComeInTheirOrder) {
    SetAwards(std::vector<BundleType>(7, BundleType::Picture));
    SetAvatars(12);
    SetCriteria(PictureRows(7, 1), FreeRows(12));
    Show();
    // Seven awards split into 3 and 4, the odd one going to the second row. Two awards, as in the
    // opacity test, split one to a row.
    EXPECT_EQ(Pictures(awardRow1_), (std::vector<std::string>{"award-0", "award-1", "award-2"}));
    EXPECT_EQ(Pictures(awardRow2_), (std::vector<std::string>{"award-3", "award-4", "award-5", "award-6"}));
    std::vector<std::string> expected;
    // Avatars 6, 9 and 11 come first and the others follow in ascending order. Twelve is the
    // smallest table that contains all three.
    for (int i : {6, 9, 11, 0, 1, 2, 3, 4, 5, 7, 8, 10}) expected.push_back("avatar-" + std::to_string(i));
    EXPECT_EQ(Pictures(avatarGrid_), expected);
    EXPECT_FALSE(cover_->activeSelf()) << "the cover goes once the grids are laid out";
}

TEST_F(ProfileGalleriesTest, CriteriaThatDoNotMatchTheTablesLeaveTheGridsEmpty) {
    struct Case {
        const char* name;
        int awardRows, avatarRows;
        const char* line;
    };
    // The tables hold 3 awards and 4 avatars. The first case has 2 award rows for 3 awards and
    // matching avatar rows; the second has matching award rows and 5 avatar rows for 4 avatars. So
    // one table is wrong at a time, and the expected warning tells which.
    const Case cases[] = {
        {"award rows short", 2, 4, AwardsSpawn::kAwardCriteriaMismatch},
        {"avatar rows long", 3, 5, AwardsSpawn::kAvatarCriteriaMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetAwards(std::vector<BundleType>(3, BundleType::Picture));
        SetAvatars(4);
        SetCriteria(PictureRows(c.awardRows, 1), FreeRows(c.avatarRows));
        // The capture is opened before Show because the warning is logged while the screen starts.
        Debug::ScopedCapture log;
        Show();
        EXPECT_EQ(log.CountContaining(LogType::Warning, c.line), 1u) << log.Text();
        // This holds in both cases: wrong award criteria keep the avatar grid empty too, even
        // though the avatar rows match there.
        EXPECT_EQ(avatarGrid_->transform()->childCount(), 0);
        // The award rows are expected to be empty only when their own criteria are wrong. With
        // wrong avatar rows, nothing is claimed about them.
        if (c.awardRows != 3) {
            EXPECT_EQ(awardRow1_->transform()->childCount() + awardRow2_->transform()->childCount(), 0);
        }
    }
}

TEST_F(ProfileGalleriesTest, AnExactCriterionIsFullOpacityOneBelowIsHalfAndItsCardReadsLocked) {
    SetAwards({BundleType::Picture, BundleType::Video});
    SetAvatars(1);
    // The child gets 3 of each below. The first award asks for 3 picture books and is exactly
    // reached; the second asks for 4 videos and is one short, so the two sit on either side of the
    // limit.
    SetCriteria({{"Star Reader", 0, 0, 3, 0, 0}, {"Movie Friend", 0, 4, 0, 0, 0}}, FreeRows(1));
    Child().playerAchievementsList->Picture = 3;
    Child().playerAchievementsList->Video = 3;
    AwardDateList record;
    record.date = "1/2/2026 10:00:00 AM";
    record.awardIndex = 0;
    // The record names the same picture as the first award, "award-0", and only that award gets a
    // date on its card.
    record.awardSpriteName = "award-0";
    Child().AwardDateLists = std::vector<AwardDateList>{record};
    Show();
    // Two awards fall one to a row, so each is item 0 of its own row.
    AwardPrefabController* reached = Item(awardRow1_, 0);
    AwardPrefabController* below = Item(awardRow2_, 0);
    EXPECT_EQ(reached->image->color().a, 1.0f);
    EXPECT_TRUE(reached->unlockSprite);
    EXPECT_EQ(below->image->color().a, 0.5f);
    EXPECT_FALSE(below->unlockSprite);

    // The tap method is called directly, without going through the button. The locked award goes
    // first, so that the later tap has to take the highlight away from it.
    below->setNotificationImage();
    EXPECT_EQ(awardCard_->awardStatus->text(), "Award locked");
    EXPECT_EQ(awardCard_->awardTitle->text(), "Movie Friend");
    EXPECT_EQ(awardCard_->awardDescription->text(), "Watch 4 Videos");
    // With no record for this award the date is a single space, which also clears any date left by
    // a card shown before.
    EXPECT_EQ(awardCard_->awardDate->text(), " ");
    EXPECT_EQ(DataManager::tempImg.Get(), below->image.Get());

    reached->setNotificationImage();
    // The trailing space belongs to the text; the comparison is exact.
    EXPECT_EQ(awardCard_->awardStatus->text(), "Award Unlocked ");
    EXPECT_EQ(awardCard_->awardDescription->text(), "Read 3 Picture Books");
    EXPECT_EQ(awardCard_->awardDate->text(), "1/2/2026 10:00:00 AM");
    EXPECT_EQ(DataManager::tempImg.Get(), reached->image.Get());
    // Losing the highlight tints the image to 229/255 but must leave the alpha alone. At full
    // alpha, a locked award would look unlocked after another one is tapped.
    const Color grey = below->image->color();
    EXPECT_FLOAT_EQ(grey.r, 229.0f / 255.0f);
    EXPECT_EQ(grey.a, 0.5f) << "a locked award stays at half opacity when another is highlighted";
    EXPECT_EQ(reached->image->color().r, 1.0f);
}

TEST_F(ProfileGalleriesTest, AwardDescriptionsFollowTheTypeAndTheCount) {
    struct Case {
        BundleType type;
        int n;
        const char* text;
    };
    // Only a count of 1 takes the singular. Any other count here takes the plural, 0 included, as
    // "Read 0 Touch Books" shows.
    const Case cases[] = {
        {BundleType::Audio, 1, "Listen to 1 Audiobook"},
        {BundleType::Audio, 3, "Listen to 3 Audiobooks"},
        {BundleType::Video, 1, "Watch 1 Video"},
        {BundleType::Video, 4, "Watch 4 Videos"},
        {BundleType::Picture, 1, "Read 1 Picture Book"},
        {BundleType::Picture, 2, "Read 2 Picture Books"},
        {BundleType::Games, 1, "Play 1 Game"},
        {BundleType::Games, 5, "Play 5 Games"},
        {BundleType::Interactive, 1, "Read 1 Touch Book"},
        {BundleType::Interactive, 0, "Read 0 Touch Books"},
    };
    for (const Case& c : cases) EXPECT_EQ(NotificationPrefabController::Description(c.type, c.n), c.text);
}

TEST_F(ProfileGalleriesTest, AvatarsUnlockByEveryCountAndDonatedToysKeepThemUnlocked) {
    SetAwards({BundleType::Picture});
    SetAvatars(3);
    // The second avatar asks for 2 toys and the third for 9 finished contents, which this child
    // does not have. The first asks for nothing.
    SetCriteria(PictureRows(1, 1), {{"Free"}, {"Two toys", 0, 0, 2, 0, 0}, {"Far", 9, 0, 0, 0, 0}});
    Child().collectedRewards->toys = std::vector<int>{};
    // The toys list is empty, so the 2 required toys can come only from these two donated ones.
    // Counting toys alone would give 0 and lock the avatar again after a donation.
    Child().collectedRewards->donatedToys = std::vector<int>{1, 4};  // donated: no longer in toys
    Show();
    // Order for three avatars: 0, 1, 2 (6, 9 and 11 do not exist).
    AwardPrefabController* free = Item(avatarGrid_, 0);
    AwardPrefabController* toys = Item(avatarGrid_, 1);
    AwardPrefabController* far = Item(avatarGrid_, 2);
    // An unlocked item shows its own picture, takes taps and hides the lock mark, child 1 of the
    // template.
    for (AwardPrefabController* unlocked : {free, toys}) {
        EXPECT_TRUE(unlocked->unlockSprite);
        EXPECT_NE(unlocked->image->sprite(), lock_);
        EXPECT_TRUE(unlocked->gameObject()->GetComponent<Button>()->enabled());
        EXPECT_FALSE(unlocked->transform()->GetChild(1)->gameObject()->activeSelf());
    }
    // A locked avatar shows the lock sprite in place of its picture and its button is off, so its
    // card cannot be opened by tapping. Locked awards differ: they keep their picture at half
    // opacity and still open a card.
    EXPECT_FALSE(far->unlockSprite);
    EXPECT_EQ(far->image->sprite(), lock_);
    EXPECT_FALSE(far->gameObject()->GetComponent<Button>()->enabled());
    EXPECT_TRUE(far->transform()->GetChild(1)->gameObject()->activeSelf());
}

TEST_F(ProfileGalleriesTest, TheAvatarCardDescribesTheRowAndSelectingSavesTheChoice) {
    SetAwards({BundleType::Picture});
    SetAvatars(2);
    SetCriteria(PictureRows(1, 1), {{"Owl"}, {"Cat", 1, 0, 0, 0, 0}});
    // One picture book read counts as one finished content, exactly what "Cat" asks for.
    Child().playerAchievementsList->Picture = 1;
    Child().avatarIndex = 0;
    int saves = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns. The count covers the whole visit: opening the screen and tapping an avatar must not
    // save anything.
    const auto token = PlayerDataManager::CurrentProfileWritten.Add([&] { ++saves; });
    Show();
    EXPECT_EQ(profilePicture_->sprite()->name(), "avatar-0");
    AwardPrefabController* cat = Item(avatarGrid_, 1);
    // A tap only fills the card and offers the select button. The profile changes in ChangeProfile
    // below.
    cat->setAvatarNotification();
    EXPECT_EQ(avatarCard_->avatarName->text(), "Cat");
    EXPECT_EQ(avatarCard_->avatarDescription->text(), "Finish 1 Content");
    EXPECT_TRUE(avatarCard_->selectButton->activeSelf());
    avatarCard_->ChangeProfile();
    // The choice has to arrive in three places: the profile record, the index kept by DataManager
    // and the picture on screen.
    EXPECT_EQ(Child().avatarIndex, 1);
    EXPECT_EQ(DataManager::AvatarIndex(), 1);
    EXPECT_EQ(profilePicture_->sprite()->name(), "avatar-1");
    EXPECT_EQ(saves, 1) << "the chosen avatar is saved at once";
    // Avatar 0 asks for nothing, so its card carries the default text instead of a requirement.
    Item(avatarGrid_, 0)->setAvatarNotification();
    EXPECT_EQ(avatarCard_->avatarDescription->text(), "Default Avatar");
    PlayerDataManager::CurrentProfileWritten.Remove(token);

    struct Case {
        const char* word;
        AvatarUnlockCriteriaObject row;
        const char* text;
    };
    // The word picks which count of the row goes into the text: "Avatars" with a 2 in that field
    // gives "Earn 2 Avatars". The word is used as it stands whatever the number, hence "Earn 1
    // Awards". A count of 0 for "Toys" gives no text.
    const Case cases[] = {
        {"Avatars", {"", 0, 2, 0, 0, 0}, "Earn 2 Avatars"},
        {"Backgrounds", {"", 0, 0, 0, 0, 3}, "earn 3 Backgrounds"},
        {"Awards", {"", 0, 0, 0, 1, 0}, "Earn 1 Awards"},
        {"Toys", {"", 0, 0, 4, 0, 0}, "Earn 4 Toys"},
        {"Content", {"", 6, 0, 0, 0, 0}, "Finish 6 Content"},
        {"Toys", {"", 0, 0, 0, 0, 0}, ""},
        {"", {"", 0, 0, 0, 0, 0}, "Default Avatar"},
    };
    for (const Case& c : cases) EXPECT_EQ(AvatarNotification::Describe(c.word, c.row), c.text);
    // A row may set several counts but is described by one, and these four rows pin the priority.
    // Each clears the winner of the row before: avatars first, then awards, backgrounds and toys.
    // The content count stays 3 throughout and never wins over the others.
    EXPECT_EQ(AwardsSpawn::GetAvatarContentName({"", 3, 1, 2, 1, 1}), "Avatars");
    EXPECT_EQ(AwardsSpawn::GetAvatarContentName({"", 3, 0, 2, 1, 1}), "Awards");
    EXPECT_EQ(AwardsSpawn::GetAvatarContentName({"", 3, 0, 2, 0, 1}), "Backgrounds");
    EXPECT_EQ(AwardsSpawn::GetAvatarContentName({"", 3, 0, 2, 0, 0}), "Toys");
}

TEST_F(ProfileGalleriesTest, ChoosingTheAnnouncedAvatarMakesItTheChildsAvatar) {
    SetAwards({BundleType::Picture});
    SetAvatars(3);
    SetCriteria(PictureRows(1, 1), {{"Owl"}, {"Cat", 1, 0, 0, 0, 0}, {"Fox", 9, 0, 0, 0, 0}});
    Child().playerAchievementsList->Picture = 1;
    Child().avatarIndex = 0;
    // The announcement is spread over a stored index and several statics, and all of it has to be
    // in place before Show. The index 1 is what ChangeProfile later turns into the child's avatar.
    Preferences::SetInt(avatarpopup::kAvatarPopUpIndexKey, 1);
    DataControllerSynopsisScene::avatarpopup = true;
    DataControllerSynopsisScene::avatarPopUpSprite = avatars_->contents[1].smallContentIcon;
    // The static gets its own copy of the table entry, so it does not depend on the lifetime of
    // the fixture's table.
    DataControllerSynopsisScene::AvatarContentTypeItem = std::make_shared<AvatarContentTypeItem>(avatars_->contents[1]);
    DataControllerSynopsisScene::AvatarUnlockCriteriaObject = AvatarUnlockCriteriaObject{"Cat", 1, 0, 0, 0, 0};
    Show();
    // The card is opened with no grid item tapped, so its name and description can come only from
    // the announcement.
    avatarCard_->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(avatarCard_->avatarName->text(), "Cat");
    EXPECT_EQ(avatarCard_->avatarDescription->text(), "Finish 1 Content");
    // Without a tap there is no grid selection to fall back on; the index must come from the
    // announcement, or the child would keep avatar 0.
    avatarCard_->ChangeProfile();
    EXPECT_EQ(Child().avatarIndex, 1) << "the announced avatar is chosen, not only shown";
    EXPECT_EQ(DataManager::AvatarIndex(), 1);
    EXPECT_EQ(profilePicture_->sprite()->name(), "avatar-1");
    // The flag is cleared once the choice is made, so a later visit does not treat the same avatar
    // as new.
    EXPECT_FALSE(DataControllerSynopsisScene::avatarpopup);
}

TEST_F(ProfileGalleriesTest, OpeningFromAnAwardCardShowsThatAwardUnlockedAndDated) {
    SetAwards({BundleType::Picture});
    SetAvatars(1);
    SetCriteria({{"Star Reader", 0, 0, 3, 0, 0}}, FreeRows(1));
    AwardDateList record;
    // This date is written in another format than in the opacity test. The card has to show the
    // recorded text unchanged in both.
    record.date = "29/12/2026 17:00:00";
    record.awardSpriteName = "award-0";
    Child().AwardDateLists = std::vector<AwardDateList>{record};
    // The child's picture count is not raised to the required 3 here, so the unlocked status on
    // the card comes from the announcement and not from the counts.
    DataControllerSynopsisScene::awardpopup = true;
    DataControllerSynopsisScene::awardPopUpSprite = awards_->contents[0].awards;
    DataControllerSynopsisScene::_awardDisplay = std::make_shared<AwardContentTypeItem>(awards_->contents[0]);
    DataControllerSynopsisScene::RewardsUnlockCriteriaobject =
        RewardsUnlockCriteriaobject{"Star Reader", 0, 0, 3, 0, 0};
    // Opening the screen is enough: the award card is filled without any tap.
    Show();
    EXPECT_EQ(awardCard_->awardTitle->text(), "Star Reader");
    EXPECT_EQ(awardCard_->awardStatus->text(), "Award Unlocked ");
    EXPECT_EQ(awardCard_->awardDate->text(), "29/12/2026 17:00:00");
    EXPECT_FALSE(DataControllerSynopsisScene::awardpopup) << "the announcement is consumed";
}

TEST_F(ProfileGalleriesTest, TheControllerSelectsTheAnnouncedTabAndListsTheTips) {
    titleData_->SetTipsDataArray(TipsDataArray{{{1, "Read together."}, {2, "Little and often."}}});
    for (bool fromAvatar : {false, true}) {
        SCOPED_TRACE(fromAvatar ? "from an avatar card" : "plain visit");
        // The flag is set before the screen exists, because the controller chooses its tab when it
        // starts.
        DataControllerSynopsisScene::avatarpopup = fromAvatar;
        GameObject* screen = UiObject("Profile", nullptr);
        screen->SetActive(false);
        auto* controller = screen->AddComponent<ButtonBackgroundChange>();
        GameObject* awardTab = UiObject("AwardTab", screen);
        // Both tabs begin at height 50 and normal scale, so a difference afterwards is the
        // controller's doing.
        awardTab->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(-100, 50));
        GameObject* avatarTab = UiObject("AvatarTab", screen);
        avatarTab->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(100, 50));
        controller->rectAward = Ref<RectTransform>(awardTab->GetComponent<RectTransform>());
        controller->rectAvatar = Ref<RectTransform>(avatarTab->GetComponent<RectTransform>());
        GameObject* awardGrid = UiObject("AwardGrid", screen);
        GameObject* avatarGrid = UiObject("AvatarGrid", screen);
        GameObject* awardArea = UiObject("AwardArea", screen);
        GameObject* avatarArea = UiObject("AvatarArea", screen);
        controller->awardPanelUI = Ref<GameObject>(awardGrid);
        controller->avatarPanelUI = Ref<GameObject>(avatarGrid);
        controller->awardNotificationPanel = Ref<GameObject>(awardArea);
        controller->avatarNotificationPanel = Ref<GameObject>(avatarArea);
        GameObject* list = UiObject("TipsList", screen);
        controller->tipsParent = Ref<RectTransform>(list->GetComponent<RectTransform>());
        // The template hangs under the screen and not under the list, so the child count of the
        // list covers only the copies made for the tips.
        GameObject* tip = UiObject("Tip", screen);
        tip->SetActive(false);
        auto* tipItem = tip->AddComponent<TipsDescriptionPrefabController>();
        tipItem->title = Ref<Text>(TextUnder("Title", tip));
        tipItem->description = Ref<Text>(TextUnder("Text", tip));
        controller->tipsPrefab = Ref<GameObject>(tip);
        screen->SetActive(true);
        Frames(1);

        EXPECT_EQ(ButtonBackgroundChange::instance.Get() != nullptr, true);
        // Two tips give two entries. The assertion stops the test here if an entry is missing,
        // before child 1 is taken.
        ASSERT_EQ(list->transform()->childCount(), 2);
        auto* second = list->transform()->GetChild(1)->gameObject()->GetComponent<TipsDescriptionPrefabController>();
        EXPECT_EQ(second->title->text(), "Tip 2");
        EXPECT_EQ(second->description->text(), "Little and often.");
        // Grid and card area switch together: exactly one pair is active, the award pair on a
        // plain visit and the avatar pair when coming from an avatar card.
        EXPECT_EQ(awardGrid->activeSelf(), !fromAvatar);
        EXPECT_EQ(avatarGrid->activeSelf(), fromAvatar);
        EXPECT_EQ(awardArea->activeSelf(), !fromAvatar);
        EXPECT_EQ(avatarArea->activeSelf(), fromAvatar);
        RectTransform* selected = fromAvatar ? controller->rectAvatar.Get() : controller->rectAward.Get();
        RectTransform* other = fromAvatar ? controller->rectAward.Get() : controller->rectAvatar.Get();
        // The selected tab moves from 50 to 30 and grows to 1.1, while the other keeps its place
        // and size.
        EXPECT_EQ(selected->anchoredPosition().y, 30);
        EXPECT_FLOAT_EQ(selected->localScale().x, 1.1f);
        EXPECT_EQ(other->anchoredPosition().y, 50);
        EXPECT_EQ(other->localScale().x, 1);
        // Destroyed at once instead of at the end of the frame, so the next round starts without
        // the old controller and its tabs.
        Object::DestroyImmediate(screen);
    }
}

TEST_F(ProfileGalleriesTest, TheAvatarStripShowsTheTappedAvatarAndStartsTheAnimation) {
    SetAvatars(14);
    GameObject* root = UiObject("Strip", nullptr);
    root->SetActive(false);
    auto* strip = root->AddComponent<AvatarSpawner>();
    GameObject* item = UiObject("Item", nullptr);
    item->SetActive(false);
    // The strip's item needs both an Image for the picture and a Button for the tap, since the
    // spawner works on copies of this template.
    item->AddComponent<Image>();
    item->AddComponent<Button>();
    GameObject* row = UiObject("Row", root);
    GameObject* shown = UiObject("Display", root);
    Image* display = shown->AddComponent<Image>();
    strip->avatarDisplay = Ref<AvatarDisplay>(avatars_.get());
    strip->avatarTemplate = Ref<GameObject>(item);
    strip->parent = Ref<Transform>(row->transform());
    strip->display = Ref<Image>(display);
    // The display image also stands in for the animation, so its enabled state tells whether the
    // animation has been started.
    strip->displayAnimation = Ref<Behaviour>(display);
    root->SetActive(true);
    Frames(1);
    EXPECT_FALSE(display->enabled()) << "the animation is off until a tap";
    // Filling the strip is an explicit call, made after the component has started and switched the
    // animation off.
    strip->avatarSpawner();
    ASSERT_EQ(row->transform()->childCount(), AvatarSpawner::kStripLength);
    Button* third = row->transform()->GetChild(2)->gameObject()->GetComponent<Button>();
    // Invoking the click runs the handler attached to this copy. Child 2 has to show avatar 2,
    // which proves that each button keeps its own index and not the last one of the loop.
    third->onClick.Invoke();
    EXPECT_EQ(display->sprite()->name(), "avatar-2");
    EXPECT_TRUE(display->enabled());
    strip->DoSomething();
    // The picture is read only after 1.2 s on the virtual clock, by which time the display has
    // moved from the tapped avatar 2 to avatar 11.
    Seconds(1.2);
    EXPECT_EQ(display->sprite()->name(), "avatar-11");
}

}  // namespace
