// The popup factory and the checks after the end of a title: kinds and their numbers, the layer that hides
// itself once empty, the delays by content type, the play count against the review target, the
// achievement counter and completion mark, and the cancelled recommendation panel.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "account_ui/RegisterAccountUiComponents.h"
#include "account_ui/UserReviewPopUpManager.h"
#include "backend/OfflineDataManager.h"
#include "backend/PlayerDataManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "devtools/AllInOneCheats.h"
#include "framework/PopUpManagerScript.h"
#include "framework/PopUps.h"
#include "framework/RegisterFrameworkComponents.h"
#include "media/AudioControllerClass.h"
#include "menu/BackToHome.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/serial/Resources.h"
#include "platform/services/StoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/RegisterUiControls.h"
#include "platform/serial/ComponentRegistry.h"
#include "media/VideoDownloader.h"
#include "rewards/DenFeatureUnlocking.h"
#include "story/BookHint.h"
#include "story/StepSequencerCore.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/support/SourceTree.h"

namespace {

using engine::GameObject;
using engine::Ref;
using ZQD::UserReviewPopUp::UserReviewPopUpManager;

// Each test gets a fresh factory, account and single profile. Popups are watched as children of
// the factory's transform, so Children() and Child() say what is open, while the counters are read
// from the static PlayerDataManager records.
class PopupFactoryTest : public frameworktest::FrameworkFixture {
protected:
    // The base fixture is set up first, then the components are registered and the assets path is
    // set, and only then are objects created and the shipped templates loaded. New setup that adds
    // components or loads templates belongs after the registrations.
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        engine::RegisterUiControls();
        RegisterFrameworkComponents();
        RegisterAccountUiComponents();
        engine::Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        GameObject* host = GameObject::Create("PopUpManager");
        factory = host->AddComponent<PopUpManagerScript>();
        factory->dontDestroyOnLoad = true;  // as in the loading scene: the factory outlives scene changes
        // Bare templates are enough for these three, since the tests look only at whether a clone
        // exists and what its tag is. The two recommendation templates carry the tag by which an
        // open panel is recognised; NoInternet goes without it.
        factory->RecommendationPopUp = MakeTemplate("Recommendation", true);
        factory->RecommendationPopUpVertical = MakeTemplate("RecommendationVertical", true);
        factory->NoInternetPopUp = MakeTemplate("NoInternet", false);
        // The review chain as it ships: its templates and the buttons bound in them.
        factory->UserReviewPopUP = Shipped("UserReviewPopUP");
        factory->UserReviewPoUpTwo = Shipped("UserReviewPoUpTwo");
        factory->UserReviewPopUpThree = Shipped("UserReviewPopUpThree");
        factory->ContactUsPopUp = Shipped("ContactUsPopUp");
        den = GameObject::Create("Den")->AddComponent<DenFeatureUnlocking>();

        // The account starts with nothing counted and both review flags unset, and the one profile
        // sits at index 0, which Profile() reads directly. Tests that need another starting point
        // change these records after SetUp.
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        PlayerDataManager::PlayerProfileList = PlayerProfiles{std::make_shared<PlayerProfile>("Mia", 5, 0)};
        PlayerDataManager::CurrentPlayerProfileIndex = 0;
        Frames(1);
    }

    // EXPECT_NE is used because a fatal gtest assertion can only stand in a function returning
    // void. A template that fails to load is therefore recorded as a failure and the test goes on
    // with an empty reference.
    static Ref<GameObject> Shipped(const std::string& name) {
        GameObject* loaded = engine::Resources::Load<GameObject>("Popups/" + name);
        EXPECT_NE(loaded, nullptr) << name;
        return Ref<GameObject>(loaded);
    }
    // Presses a button of the newest popup made from the template `popup`, as a finger would.
    void Press(const std::string& popup, const std::string& button) {
        GameObject* shown = nullptr;
        // The loop runs to the end without a break, so when several clones of one template are
        // open the last matching child wins.
        for (int i = 0; i < Children(); ++i)
            if (Child(i)->name() == popup + "(Clone)") shown = Child(i);
        // A fatal assertion here leaves only this helper, not the test that called it. After a
        // failed press the test goes on, so later failures in the same test may just follow from
        // this one.
        ASSERT_NE(shown, nullptr) << "no open " << popup;
        engine::Transform* found = shown->transform()->Find("Panel/" + button);
        ASSERT_NE(found, nullptr) << popup << " has no " << button;
        auto* pressed = found->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(pressed, nullptr);
        pressed->onClick.Invoke();
        // A popup closed by its button stays a child until the frame ends. Running one frame here
        // lets callers check Children() straight after a press.
        Frames(1);
    }

    static Ref<GameObject> MakeTemplate(const std::string& name, bool recommendation) {
        GameObject* made = GameObject::CreateTemplate(name);
        if (recommendation) made->SetTag(PopUpManagerScript::kRecommendationTag);
        return Ref<GameObject>(made);
    }
    // The selected title is a static shared with the factory, and every call replaces it with a
    // new bundle. className is looked up by the enum's number, so the order of EnumNames must
    // match the values of BundleType. The id is also the key under which the completion mark is
    // stored.
    static void Select(BundleType type, const std::string& id = "bundle-1") {
        auto bundle = std::make_shared<QX::CatalogBundle>();
        bundle->itemId = id;
        bundle->className = std::string(engine::EnumNames<BundleType>::names[static_cast<int>(type)]);
        DataControllerSynopsisScene::catalogBundle = bundle;
    }
    int Children() const { return factory->transform()->childCount(); }
    GameObject* Child(int i) const { return factory->transform()->GetChild(i)->gameObject(); }
    static PlayerProfile& Profile() { return *(*PlayerDataManager::PlayerProfileList)[0]; }
    // The reference is to whatever record is installed at the moment of the call. The restart test
    // swaps that record, so call Account() again each time rather than keeping the reference.
    static PlayerAccountInfo& Account() { return *PlayerDataManager::PlayerAccountInfo; }
    // Picture books counted by the panel step (it runs once per recommendation panel asked for).
    static int PicturesCounted() { return Profile().playerAchievementsList.value_or(PlayerAchievements{}).Picture; }

    // A plain pointer that goes stale once a test destroys the factory's object. Children() and
    // Child() go through it, so neither may be called after that.
    PopUpManagerScript* factory = nullptr;
    DenFeatureUnlocking* den = nullptr;
};

TEST_F(PopupFactoryTest, KindsKeepTheirNumbersAndEachMapsToTheFieldOfItsName) {
    EXPECT_EQ(static_cast<int>(PopUps::RewardPopUp), 0);
    EXPECT_EQ(static_cast<int>(PopUps::NoInternetPopUp), 5);
    EXPECT_EQ(static_cast<int>(PopUps::HiddenContentPopUp), 15);
    EXPECT_EQ(static_cast<int>(PopUps::CreateProfilePopUp), 24);
    EXPECT_EQ(static_cast<int>(PopUps::UserReviewPopUP), 28);
    EXPECT_EQ(static_cast<int>(PopUps::UserReviewPopUpThree), 30);
    // The addresses of the fields are compared, not their contents, so this holds even for two
    // fields with equal or empty templates.
    EXPECT_EQ(factory->TemplateOf(PopUps::NoInternetPopUp), &factory->NoInternetPopUp);
    EXPECT_EQ(factory->TemplateOf(PopUps::UserReviewPoUpTwo), &factory->UserReviewPoUpTwo);
    EXPECT_EQ(factory->TemplateOf(PopUps::RecommendationPopUpVertical), &factory->RecommendationPopUpVertical);
    // Five of these are gaps in the numbering, 31 lies just above the highest number checked here,
    // and -1 is below the range. Each must give null and leave the layer hidden.
    for (int notAKind : {2, 14, 16, 23, 27, 31, -1})
        EXPECT_EQ(PopUpManagerScript::MakePopUp(static_cast<PopUps>(notAKind)), nullptr) << notAKind;
    EXPECT_FALSE(factory->gameObject()->activeSelf()) << "a value that is no kind does not show the layer";
}

TEST_F(PopupFactoryTest, TheLayerShowsWithItsFirstPopupAndHidesTheFrameAfterTheLastOneWent) {
    EXPECT_FALSE(factory->gameObject()->activeSelf()) << "the factory hides its layer when it wakes";
    GameObject* elsewhere = GameObject::Create("Caller");
    GameObject* popup = PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp, elsewhere);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(factory->gameObject()->activeSelf());
    EXPECT_TRUE(popup->activeInHierarchy());
    EXPECT_EQ(popup->transform()->parent(), factory->transform()) << "the parent argument is not used";
    Frames(3);
    EXPECT_TRUE(factory->gameObject()->activeSelf());

    // The layer needs two frames to go. In the first the popup still counts as a child, so the
    // layer stays; in the second it finds itself empty and hides.
    PopUpManagerScript::DestroyObj(popup);
    Frames(1);
    EXPECT_TRUE(factory->gameObject()->activeSelf()) << "the destroyed popup was a child until the frame ended";
    Frames(1);
    EXPECT_FALSE(factory->gameObject()->activeSelf());

    PopUpManagerScript::SetActive(true);  // as the home scene does when it starts
    EXPECT_TRUE(factory->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(factory->gameObject()->activeSelf()) << "an empty layer hides itself in its first frame";

    factory->NoInternetPopUp = nullptr;
    engine::Debug::ScopedCapture capture;
    EXPECT_EQ(PopUpManagerScript::MakePopUp(PopUps::NoInternetPopUp), nullptr);
    EXPECT_EQ(capture.ErrorCount(), 1u) << "an empty template field is an error";
}

// seconds is the wait between the end of a title and the decision that counts it. The panel comes
// a further 0.25 s after that decision.
struct DelayCase {
    BundleType type;
    double seconds;
};

class EndOfContentDelayTest : public PopupFactoryTest, public ::testing::WithParamInterface<DelayCase> {};

// For Games at 3.0 s: at 2.95 s nothing is counted, at 3.05 s the title is counted but no panel
// exists, and at 3.35 s the panel due at about 3.25 s is open. The 0.05 s on either side leaves
// room for the frame steps.
TEST_P(EndOfContentDelayTest, TheDecisionWaitsByContentType) {
    Select(GetParam().type);
    factory->MakeUserReviewAndRecommendationPopUps();
    EXPECT_EQ(den->updatedBundles, std::vector<std::string>{"bundle-1"}) << "the den rules advance at once";
    Seconds(GetParam().seconds - 0.05);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 0);
    Seconds(0.1);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 1);
    EXPECT_EQ(Children(), 0);
    Seconds(0.3);
    ASSERT_EQ(Children(), 1);
    EXPECT_TRUE(Child(0)->CompareTag(PopUpManagerScript::kRecommendationTag));
}

// Two rounds with the same title. For Audio at 0.5 s, the first round presses home at 0.25 s, and
// the count still comes by 0.55 s and the panel by 0.85 s. The second presses home at 0.55 s,
// after the count but before the panel is due at about 0.75 s, so only the panel is lost.
TEST_P(EndOfContentDelayTest, AHomePressDuringTheWaitKeepsTheDecisionAndOneBeforeThePanelDropsIt) {
    const double delay = GetParam().seconds;
    const BundleType type = GetParam().type;
    Select(type);
    factory->MakeUserReviewAndRecommendationPopUps();
    Seconds(delay / 2);
    BackToHome::homeButtonPressed.Invoke();  // nothing is waiting to be cancelled yet
    Seconds(delay / 2 + 0.05);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 1) << "home during the wait does not stop the decision";
    Seconds(0.3);
    ASSERT_EQ(Children(), 1) << "nor the panel that follows it";
    // The first panel has to be gone before the second round, because an open one would itself
    // keep a new panel away and hide what the home press does.
    PopUpManagerScript::DestroyObj(Child(0));
    Frames(2);

    factory->MakeUserReviewAndRecommendationPopUps();
    Seconds(delay + 0.05);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 2);
    BackToHome::homeButtonPressed.Invoke();  // within the 0.25 s before the panel
    Seconds(0.5);
    EXPECT_EQ(Children(), 0) << "home drops the panel not yet shown";
    // The achievements list is optional and may not exist until something is counted, so a missing
    // list reads as all zeros.
    const PlayerAchievements counters = Profile().playerAchievementsList.value_or(PlayerAchievements{});
    const int counted = type == BundleType::Games         ? counters.Games
                        : type == BundleType::Interactive ? counters.Interactive
                        : type == BundleType::Picture     ? counters.Picture
                        : type == BundleType::Video       ? counters.Video
                                                          : counters.Audio;
    // Both rounds ran the counting step, which happens when the panel is asked for and not when it
    // shows. That gives 2 although the second panel never appeared; Audio has no count in this
    // step.
    EXPECT_EQ(counted, type == BundleType::Audio ? 0 : 2) << "what was counted stays counted";
}

INSTANTIATE_TEST_SUITE_P(ContentTypes, EndOfContentDelayTest,
                         ::testing::Values(DelayCase{BundleType::Games, 3.0}, DelayCase{BundleType::Audio, 0.5},
                                           DelayCase{BundleType::Video, 0.5}, DelayCase{BundleType::Picture, 2.0},
                                           DelayCase{BundleType::Interactive, 2.0}),
                         [](const auto& info) {
                             // The type's name becomes the test's suffix. gtest accepts only
                             // letters, digits and underscores there, and each name must be unique
                             // within the suite.
                             return std::string(
                                 engine::EnumNames<BundleType>::names[static_cast<int>(info.param.type)]);
                         });

// CheckForReviewAndRecommendations is called directly, which skips the wait by content type. Only
// the 0.25 s before the panel remains, and 0.3 s covers it.
TEST_F(PopupFactoryTest, TheNinthTitleOpensTheReviewChainWhoseEndOpensThePanel) {
    Select(BundleType::Picture);
    for (int title = 1; title <= 8; ++title) {
        factory->CheckForReviewAndRecommendations();
        Seconds(0.3);
        ASSERT_EQ(Children(), 1) << "title " << title;
        EXPECT_TRUE(Child(0)->CompareTag(PopUpManagerScript::kRecommendationTag));
        // Closing the panel each time matters, as a panel still open would stop the next title
        // from bringing its own and the loop would no longer test one panel per title.
        PopUpManagerScript::DestroyObj(Child(0));
        Frames(2);
    }
    factory->CheckForReviewAndRecommendations();
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 9);
    // The review popup is there at once, with no time passed, unlike the panel. Its
    // CompletionCallback is what leads on to the panel, so it must be set before any answer is
    // given.
    ASSERT_EQ(Children(), 1);
    auto* review = Child(0)->GetComponentInChildren<UserReviewPopUpManager>(true);
    ASSERT_NE(review, nullptr) << "the ninth title opens the review chain";
    ASSERT_TRUE(review->CompletionCallback);
    Seconds(0.5);
    EXPECT_EQ(Children(), 1) << "no panel until the chain ends";

    Press("UserReviewPopUP", "DontaskagainButton");
    EXPECT_EQ(Children(), 0) << "the answer closed the review popup";
    Seconds(0.3);
    ASSERT_EQ(Children(), 1);
    EXPECT_TRUE(Child(0)->CompareTag(PopUpManagerScript::kRecommendationTag));
}

TEST_F(PopupFactoryTest, AnAccountThatReviewedOrDeclinedIsNotCountedAndAlwaysGetsThePanel) {
    Select(BundleType::Video);
    // 20 is well past the target of nine, so only the flags can be holding the review chain back
    // here.
    Account().totalNumberOfContentPlayed = 20;
    // The first pass sets only the reviewed flag and the second only the don't-show-again flag,
    // which proves that either one is enough by itself.
    for (bool reviewed : {true, false}) {
        Account().hasReviewedUserReviewpopUp = reviewed;
        Account().setDontShowAgainUserReviewPopUp = !reviewed;
        factory->CheckForReviewAndRecommendations();
        Seconds(0.3);
        EXPECT_EQ(Account().totalNumberOfContentPlayed, 20);
        ASSERT_EQ(Children(), 1);
        EXPECT_TRUE(Child(0)->CompareTag(PopUpManagerScript::kRecommendationTag));
        PopUpManagerScript::DestroyObj(Child(0));
        Frames(2);
    }
    // The don't-show-again flag is still set from the last pass, so the cheat is shown to win over
    // it.
    AllInOneCheats::alwaysShowReviewPopup = true;
    factory->CheckForReviewAndRecommendations();
    ASSERT_EQ(Children(), 1);
    EXPECT_NE(Child(0)->GetComponent<UserReviewPopUpManager>(), nullptr) << "the cheat opens the chain every time";
}

TEST_F(PopupFactoryTest, FinishingCountsTheTypeAndMarksTheTitleCompletedOnce) {
    Select(BundleType::Games, "game-7");
    // The mark is put in as false on purpose: if finishing overwrote it, it would turn true. So
    // the step adds a mark only where the id has none, as with book-3 below, which gets true.
    Profile().UserState->IsCompleted = std::map<std::string, bool>{{"game-7", false}};
    // Both calls run with no frame between them and are counted straight away, so the counter does
    // not depend on a panel having been shown.
    factory->MakeRecommendationPopUp();
    factory->MakeRecommendationPopUp();
    EXPECT_EQ(Profile().playerAchievementsList->Games, 2) << "finishing again counts again";
    EXPECT_FALSE(Profile().UserState->IsCompleted->at("game-7")) << "an existing completion mark stays as it was";

    Select(BundleType::Picture, "book-3");
    factory->MakeRecommendationPopUp();
    EXPECT_EQ(Profile().playerAchievementsList->Picture, 1);
    EXPECT_TRUE(Profile().UserState->IsCompleted->at("book-3"));

    Select(BundleType::Audio, "audio-1");
    factory->MakeRecommendationPopUp();
    EXPECT_EQ(Profile().playerAchievementsList->Audio, 0) << "an audio book is not counted here";
    EXPECT_EQ(Profile().UserState->IsCompleted->count("audio-1"), 0u);
}

TEST_F(PopupFactoryTest, TheCompletionMarkIsInTheSaveThatCountsTheTitle) {
    // Quitting right after a title must find it completed on the next start: the one save the end of a
    // title makes carries the mark with the counter.
    const bool offlineBefore = OfflineDataManager::UseOfflineData;
    OfflineDataManager::UseOfflineData = true;
    Select(BundleType::Picture, "book-3");
    factory->MakeRecommendationPopUp();
    std::optional<PlayerProfiles> saved = OfflineDataManager::GetOfflineProfilesData();
    // The global switch is put back before the first fatal assertion, since a failure there leaves
    // the test at once and would otherwise leak the changed setting into later tests.
    OfflineDataManager::UseOfflineData = offlineBefore;
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->size(), 1u);
    const PlayerProfile& stored = *(*saved)[0];
    ASSERT_TRUE(stored.playerAchievementsList.has_value());
    EXPECT_EQ(stored.playerAchievementsList->Picture, 1);
    // Each optional is checked before the next line looks inside it; reading through an empty one
    // is undefined behaviour.
    ASSERT_TRUE(stored.UserState.has_value());
    ASSERT_TRUE(stored.UserState->IsCompleted.has_value());
    EXPECT_EQ(stored.UserState->IsCompleted->count("book-3"), 1u) << "the mark is saved with the counter";
}

TEST_F(PopupFactoryTest, HomeOrAnUnloadedContentSceneCancelsAPanelNotYetShownButNotThePendingDecision) {
    Select(BundleType::Audio);
    // Audio waits 0.5 s. The first cancel comes at 0.25 s and changes nothing, the count is there
    // by 0.55 s, and the second cancel then lands before the panel due at about 0.75 s.
    AudioControllerClass::AudioCompleteRecommendationAction.Invoke();
    Seconds(0.25);
    factory->CancelRecommendation();  // during the first delay: the decision still comes
    Seconds(0.3);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 1);
    factory->CancelRecommendation();  // within the 0.25 s before the panel
    Seconds(0.5);
    EXPECT_EQ(Children(), 0);

    factory->MakeRecommendationPopUp();
    engine::SceneManager::sceneUnloaded.Invoke(engine::SceneManager::GetActiveScene());
    Seconds(0.5);
    EXPECT_EQ(Children(), 0) << "leaving the content scene drops the panel";
    // The factory listens for an unloaded scene only while a panel is pending. Once the panel is
    // dropped, no listener may be left behind.
    EXPECT_EQ(engine::SceneManager::sceneUnloaded.Count(), 0u);
}

// The four end events and the three rounds of the cancel loop count seven titles in all, which
// stays under the review target of nine. Adding two more rounds would open the review chain and
// break the checks on Children().
TEST_F(PopupFactoryTest, EveryEndOfContentEventStartsTheChecksAndTheCancelEventsDropThePanel) {
    Select(BundleType::Video);
    const std::vector<engine::Event<>*> ends = {&BookHint::BookComplete, &LastSceneRecommendationAction,
                                                &AudioControllerClass::AudioCompleteRecommendationAction,
                                                &VideoDownloader::MakeVideoPopUp};
    // All four fire in the same frame, and each starts its own wait of 0.5 s, so none replaces
    // another: four den updates and four counts, but one panel.
    for (engine::Event<>* end : ends) end->Invoke();
    EXPECT_EQ(den->updatedBundles.size(), ends.size());
    Seconds(0.9);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 4);
    EXPECT_EQ(Children(), 1) << "one panel: the later ones find it open";
    PopUpManagerScript::DestroyObj(Child(0));
    Frames(2);

    for (engine::Event<>* cancel :
         {&BookHint::CancelInvoke, &LastSceneRecommendationActionCancel, &BackToHome::homeButtonPressed}) {
        VideoDownloader::MakeVideoPopUp.Invoke();
        Seconds(0.6);  // the decision ran; the panel waits 0.25 s
        cancel->Invoke();
        Seconds(0.5);
        EXPECT_EQ(Children(), 0);
    }
    engine::Object::Destroy(factory->gameObject());
    // Destruction takes effect when the frame ends, so the listener counts are read only after it.
    Frames(1);
    for (engine::Event<>* end : ends) EXPECT_EQ(end->Count(), 0u) << "the factory leaves the events it listened to";
    EXPECT_EQ(BackToHome::homeButtonPressed.Count(), 0u);
}

TEST_F(PopupFactoryTest, NoPanelOnTheHomeSceneNorOverAnOpenOne) {
    Select(BundleType::Interactive);
    factory->MakeRecommendationPopUp();
    Seconds(0.3);
    ASSERT_EQ(Children(), 1);
    factory->MakeRecommendationPopUp();
    Seconds(0.3);
    EXPECT_EQ(Children(), 1) << "one tagged Recommendation is already open";

    // The open panel is removed before the scene changes, so the home scene is the only thing left
    // that can keep the next panel away.
    PopUpManagerScript::DestroyObj(Child(0));
    engine::SceneManager::SetActiveScene(engine::SceneManager::CreateScene("HomeScene"));
    Frames(2);
    factory->MakeRecommendationPopUp();
    Seconds(0.3);
    EXPECT_EQ(Children(), 0);
}

TEST_F(PopupFactoryTest, WithoutASelectedTitleTheEndOfContentIsIgnored) {
    engine::Debug::ScopedCapture capture;
    AudioControllerClass::AudioCompleteRecommendationAction.Invoke();
    // Longer than the slowest path, 3.0 s for Games plus 0.25 s for the panel, so a step that was
    // merely late would still be caught.
    Seconds(4.0);
    EXPECT_TRUE(den->updatedBundles.empty());
    EXPECT_EQ(Account().totalNumberOfContentPlayed, 0);
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(capture.ErrorCount(), 0u) << capture.Text();
}

// ---------------------------------------------------------------- the review chain, through its buttons

struct Press {
    const char* popup;   // the template the pressed popup was made from
    const char* button;  // under its Panel; "" destroys the popup without an answer
};

// One way through the review popups, with the account state it must leave. countAfter is 9 where
// the count is left alone and 0 where the answer starts it again.
struct ReviewCase {
    const char* name;
    std::vector<Press> presses;
    bool reviewed;
    bool dontShowAgain;
    int countAfter;
    bool storeAsked;
    bool chainAgainAfterNextTitle;  // no flag set and no reset: the next title opens the chain again
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ReviewCase.
// Without it a failure would print the case as raw bytes.
void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.name; }

class ReviewChainTest : public PopupFactoryTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewChainTest, EveryWayOutEndsTheChainOnceWithThePanelAndKeepsTheAnswer) {
    const ReviewCase& c = GetParam();
    Select(BundleType::Picture);
    // One short of the target, so the next title makes it nine and opens the chain without playing
    // through eight titles first.
    Account().totalNumberOfContentPlayed = 8;
    factory->CheckForReviewAndRecommendations();
    ASSERT_EQ(Account().totalNumberOfContentPlayed, 9);
    ASSERT_EQ(Children(), 1);
    ASSERT_NE(Child(0)->GetComponent<UserReviewPopUpManager>(), nullptr) << "the ninth title opens the chain";

    // Inside the fixture the name Press means the member function, which hides the struct of the
    // same name; auto avoids having to spell out the struct type.
    for (const auto& press : c.presses) {
        SCOPED_TRACE(std::string(press.popup) + " " + press.button);
        EXPECT_EQ(PicturesCounted(), 0) << "no panel while the chain is open";
        if (std::string(press.button).empty()) {
            ASSERT_EQ(Children(), 1);
            PopUpManagerScript::DestroyObj(Child(0));
            Frames(1);
        } else {
            Press(press.popup, press.button);
        }
        Seconds(0.1);
    }
    Seconds(0.5);
    ASSERT_EQ(Children(), 1) << "the chain's popups have gone and the panel came";
    EXPECT_TRUE(Child(0)->CompareTag(PopUpManagerScript::kRecommendationTag));
    // The picture counter goes up once per panel asked for. It would show a second end of the
    // chain that Children() misses, since a second panel is not opened over the first.
    EXPECT_EQ(PicturesCounted(), 1) << "the chain's end ran exactly once";
    EXPECT_EQ(Account().hasReviewedUserReviewpopUp, c.reviewed);
    EXPECT_EQ(Account().setDontShowAgainUserReviewPopUp, c.dontShowAgain);
    EXPECT_EQ(Account().totalNumberOfContentPlayed, c.countAfter);
    EXPECT_EQ(PlayerDataManager::PlayerAccountInfo->totalNumberOfContentPlayed, c.countAfter);
    EXPECT_EQ(engine::StoreReview::Recorded().empty(), !c.storeAsked);

    // The next title: the prompt comes back only when the answer neither set a flag nor reset the count.
    PopUpManagerScript::DestroyObj(Child(0));
    Frames(2);
    // A count kept at 9 becomes 10 and opens the chain again, so the target is a minimum and not
    // an exact match. A count reset to 0 becomes 1 and gives the plain panel, as does a set flag.
    factory->CheckForReviewAndRecommendations();
    Seconds(0.3);
    ASSERT_EQ(Children(), 1);
    EXPECT_EQ(Child(0)->GetComponent<UserReviewPopUpManager>() != nullptr, c.chainAgainAfterNextTitle);
}

// The contact popup's close starts the count again; a sent message (which also sets the reviewed flag) is
// shown against a mail server in ContactUsPopUpTest.
INSTANTIATE_TEST_SUITE_P(
    Answers, ReviewChainTest,
    ::testing::Values(
        ReviewCase{"YesThenRate",
                   {{"UserReviewPopUP", "YesButton"}, {"UserReviewPoUpTwo", "YesButton"}},
                   true,
                   false,
                   9,
                   true,
                   false},
        ReviewCase{"YesThenNoThanks",
                   {{"UserReviewPopUP", "YesButton"}, {"UserReviewPoUpTwo", "NothanksButton"}},
                   false,
                   false,
                   0,
                   false,
                   false},
        ReviewCase{"NeedsWorkThenNoThanks",
                   {{"UserReviewPopUP", "NeedsworkButton"}, {"UserReviewPopUpThree", "NothanksButton"}},
                   false,
                   false,
                   0,
                   false,
                   false},
        ReviewCase{"NeedsWorkThenContactUsClosed",
                   {{"UserReviewPopUP", "NeedsworkButton"},
                    {"UserReviewPopUpThree", "YesButton"},
                    {"ContactUsPopUp", "CloseButton"}},
                   false,
                   false,
                   0,
                   false,
                   false},
        ReviewCase{
            "NeedsWorkThenContactUsGone",
            {{"UserReviewPopUP", "NeedsworkButton"}, {"UserReviewPopUpThree", "YesButton"}, {"ContactUsPopUp", ""}},
            false,
            false,
            9,
            false,
            true},
        ReviewCase{"DontAskAgain", {{"UserReviewPopUP", "DontaskagainButton"}}, false, true, 0, false, false},
        ReviewCase{"ClosedWithoutAnAnswer", {{"UserReviewPopUP", ""}}, false, false, 9, false, true},
        ReviewCase{"RatingStepClosedWithoutAnAnswer",
                   {{"UserReviewPopUP", "YesButton"}, {"UserReviewPoUpTwo", ""}},
                   false,
                   false,
                   9,
                   false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// "Don't show it again" and an accepted review are in the saved account record: after a restart (the
// record read back from its file) a finished title is no longer counted and the chain stays away.
TEST_F(PopupFactoryTest, TheChainsStopAnswersHoldAcrossARestart) {
    // The first button sets the don't-show-again flag and resets the count to 0. The second goes
    // on to the rating step, which sets the reviewed flag and leaves the count at 9. Each round
    // starts with a new account so that neither flag carries over.
    for (const char* stop : {"DontaskagainButton", "YesButton"}) {
        SCOPED_TRACE(stop);
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        Select(BundleType::Picture);
        Account().totalNumberOfContentPlayed = 8;
        factory->CheckForReviewAndRecommendations();
        ASSERT_NE(Child(0)->GetComponent<UserReviewPopUpManager>(), nullptr);
        Press("UserReviewPopUP", stop);
        if (std::string(stop) == "YesButton") Press("UserReviewPoUpTwo", "YesButton");
        Seconds(0.5);
        while (Children() > 0) {
            PopUpManagerScript::DestroyObj(Child(0));
            // Without these frames the destroyed popup would still be a child and the loop would
            // never end.
            Frames(2);
        }

        std::ifstream file(engine::Application::PersistentDataPath() / PlayerDataManager::PlayerAccountInfoFileName);
        // Reads the whole file; the empty braces stand for the end-of-stream iterator. A file that
        // could not be opened gives an empty string.
        const std::string saved((std::istreambuf_iterator<char>(file)), {});
        auto restarted = PlayerAccountInfo::FromJson(saved);
        ASSERT_TRUE(restarted.ok()) << saved;
        PlayerDataManager::PlayerAccountInfo = *restarted;
        const int count = Account().totalNumberOfContentPlayed;
        // Ten titles are enough for either starting count: if counting had gone on, a count of 0
        // would reach nine at the ninth title, and a count of 9 would be past it at the first.
        for (int title = 0; title < 10; ++title) {
            factory->CheckForReviewAndRecommendations();
            Seconds(0.3);
            ASSERT_EQ(Children(), 1);
            EXPECT_EQ(Child(0)->GetComponent<UserReviewPopUpManager>(), nullptr) << "title " << title;
            PopUpManagerScript::DestroyObj(Child(0));
            Frames(2);
        }
        EXPECT_EQ(Account().totalNumberOfContentPlayed, count) << "nothing is counted any more";
    }
}

// The counterpart to the cases where only the popup is destroyed, which do end the chain and bring
// the panel. Here it goes together with its factory, so its end must not run the panel step. The
// cheat opens the chain without any count.
TEST_F(PopupFactoryTest, AReviewPopupThatGoesWithTheFactoryEndsNothing) {
    Select(BundleType::Picture);
    AllInOneCheats::alwaysShowReviewPopup = true;
    factory->CheckForReviewAndRecommendations();
    ASSERT_EQ(Children(), 1);
    engine::Object::Destroy(factory->gameObject());  // the app shutting down
    Seconds(0.5);
    EXPECT_EQ(PicturesCounted(), 0) << "no panel step runs for a closing app";
}

}  // namespace
