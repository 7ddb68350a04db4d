// The review and rating prompts as they ship: the store review attempt and its fallback to the store's
// app link, the are-you-enjoying prompt with its sound companion, and the rating and feedback popups that
// follow it (store page, feedback mail, "Enjoy" and their events).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "account_ui/EnjoyingZorlaPopUp.h"
#include "account_ui/FeedbackPopUpScri.h"
#include "account_ui/GoogleInAppReview.h"
#include "account_ui/RatingPopUpScript.h"
#include "account_ui/ReviewController.h"
#include "account_ui/ReviewPanel.h"
#include "account_ui/UserReviewPopUpRating.h"
#include "backend/PlayerAccountInfo.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "framework/AppLinks.h"
#include "framework/PopUpManagerScript.h"
#include "framework/SoundsManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/serial/Resources.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/StoreReview.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/menu/StartSceneTypes.h"
#include "tests/support/SourceTree.h"

using namespace engine;

namespace {

constexpr const char* kPackage = "org.zorla.stories";
constexpr const char* kStorePage = "https://store.example/apps/zorla-stories";

// Each test starts with a reachable network, a new account object, the popup factory filled from
// the shipped popup assets and the sounds loaded. The helpers read what the platform services
// recorded, so the tests check effects from outside the popups.
class ReviewPromptsTest : public frameworktest::FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Registration comes before the popup assets are loaded further down, since those assets
        // are made of the registered component types.
        menutest::RegisterStartSceneTypes();
        Application::SetStreamingAssetsPath(testsupport::SourceTree() / "assets");
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        Preferences::ReloadForTests();
        // The rating step writes hasReviewedUserReviewpopUp on this shared object, so a new one
        // per test keeps an earlier test's answer from showing through.
        PlayerDataManager::PlayerAccountInfo = std::make_shared<PlayerAccountInfo>();
        AnalyticsClient::ResetForTests();
        // The launcher reports success without starting anything. The attempt is still recorded,
        // and Opened reads that record.
        UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) { return Status(); });
        AppLinks::SetPackageId(kPackage);
        AppLinks::SetStoreListingAddress(kStorePage);
        AppLinks::SetFeedbackAddress("feedback@zorla.example");
        auto* factory = GameObject::Create("PopUpManager")->AddComponent<PopUpManagerScript>();
        // MakePopUp builds from these templates, so a test that uses another kind has to add it
        // here. The first element fixes the pair type, which lets the later ones be written as
        // bare braces.
        for (auto [kind, name] : {std::pair{PopUps::EnjoyingZorlaPopUP, "EnjoyingZorlaPopUP"},
                                  {PopUps::RatingPopUp, "RatingPopUp"},
                                  {PopUps::FeedbackPopUp, "FeedbackPopUp"},
                                  {PopUps::UserReviewPoUpTwo, "UserReviewPoUpTwo"}})
            *factory->TemplateOf(kind) = Ref<GameObject>(Resources::Load<GameObject>(std::string("Popups/") + name));
        SoundsManager::CheckForExistence();
        Frames(2);
        // A fatal failure in SetUp makes gtest skip the test body. Without the clips the voice
        // counts would fail for a reason that has nothing to do with the popups.
        ASSERT_TRUE(SoundsManager::generalAudioData.Get()) << "the shipped sounds";
    }
    // Preferences are reached through static functions and so can outlive the fixture object. They
    // are reloaded here as well as in SetUp, after the base fixture has finished its own teardown.
    void TearDown() override {
        FrameworkFixture::TearDown();
        Preferences::ReloadForTests();
    }

    // The last argument of each launch command is taken as the URL, so a recorded launch must hold
    // at least one argument. Order and duplicates are kept, which lets a comparison with a
    // one-element vector also prove that nothing else was opened.
    static std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const auto& launch : UrlOpener::Recorded()) urls.push_back(launch.back());
        return urls;
    }
    // An attempt counts as running for as long as a GoogleInAppReview component exists. The result
    // is therefore false both before an attempt starts and after it ends.
    static bool ReviewRunning() { return !Runtime::Get().FindObjectsOfType<GoogleInAppReview>().empty(); }
    // Effects playing now on the shared player (one-shots last longer than the frames a test steps here).
    static std::size_t EffectsPlaying() {
        // Needs the shared SoundsManager that SetUp brings up. Tests compare this count with a
        // baseline they took earlier, not with a fixed number.
        return AudioDevice::Instance().VoiceVolumes(*SoundsManager::sharedInstance.Get()->effectsSource()).size();
    }
    // Gives the responses sent under one event name, in sending order. If the default client is
    // not a LocalAnalytics the cast gives null and the list stays empty, so the callers'
    // comparisons fail instead of crashing. A record without a response adds an empty string, but
    // the properties object itself has to be there because the record is const.
    static std::vector<std::string> Responses(const std::string& event) {
        std::vector<std::string> found;
        if (auto* local = dynamic_cast<LocalAnalytics*>(&AnalyticsClient::Default()))
            for (const auto& record : local->Recorded())
                if (record.value("event", "") == event)
                    found.push_back(record["properties"].value(EnjoyingZorlaPopUp::kResponse, ""));
        return found;
    }
    template <class T>
    static T* Make(PopUps kind) {
        // A popup that can't be made is reported with EXPECT, since gtest's fatal assertions can't
        // be used in a function that returns a value. The null result then lets the caller stop
        // with its own ASSERT.
        GameObject* popup = PopUpManagerScript::MakePopUp(kind);
        EXPECT_NE(popup, nullptr);
        return popup ? popup->GetComponentInChildren<T>(true) : nullptr;
    }
};

// ---- the store review ----

TEST_F(ReviewPromptsTest, AReviewThatTheStoreTakesOpensNothingElseAndEnds) {
    GoogleInAppReview::Initialize();
    ASSERT_TRUE(StepUntil([] { return !ReviewRunning(); }));
    // Comparing the whole vector checks the order, request before launch, and that neither step
    // was repeated.
    EXPECT_EQ(StoreReview::Recorded(), (std::vector<std::string>{"RequestReview", "LaunchReview"}));
    EXPECT_TRUE(Opened().empty());
}

TEST_F(ReviewPromptsTest, TheReviewServicesErrorOpensTheStoresAppLink) {
    // Both ways of making the service fail must end in the same link, so each case differs only in
    // how it sets up the failure.
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    for (const Case& c : {Case{"the stand-in's setting", [] { StoreReview::SetStandInError("no review service"); }},
                          Case{"a test failure", [] { StoreReview::SetFailureForTests("review refused"); }}}) {
        SCOPED_TRACE(c.name);
        // Each pass needs an empty record, because the check below expects exactly one URL. The
        // failure is set after the resets so that they can't clear it, and before Initialize so
        // that the attempt meets it.
        StoreReview::ResetForTests();
        UrlOpener::ResetForTests();
        UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) { return Status(); });
        c.fail();
        GoogleInAppReview::Initialize();
        ASSERT_TRUE(StepUntil([] { return !ReviewRunning(); }));
        EXPECT_EQ(Opened(), std::vector<std::string>{std::string("market://details?id=") + kPackage});
    }
    // Through the chain's rating step: its yes starts the attempt.
    StoreReview::ResetForTests();
    UrlOpener::ResetForTests();
    UrlOpener::SetLauncherForTests([](const std::vector<std::string>&) { return Status(); });
    StoreReview::SetFailureForTests("review refused");
    auto* rating = Make<ZQD::UserReviewPopUp::UserReviewPopUpRating>(PopUps::UserReviewPoUpTwo);
    ASSERT_NE(rating, nullptr);
    Frames(1);
    rating->OnClickYesRateButton();
    // Waiting only for ReviewRunning to be false could succeed before the attempt has begun. The
    // opened link in the condition shows that it did begin and took the fallback.
    ASSERT_TRUE(StepUntil([] { return !Opened().empty() && !ReviewRunning(); }));
    EXPECT_EQ(Opened(), std::vector<std::string>{std::string("market://details?id=") + kPackage});
    // The yes marks the account as reviewed even though the store refused the review.
    EXPECT_TRUE(PlayerDataManager::PlayerAccountInfo->hasReviewedUserReviewpopUp);
}

TEST_F(ReviewPromptsTest, AChainStepSoundsWhenItOpensAndTapsWithItsAnswer) {
    // Taken before the popup exists, so the popup's own sound falls inside the count.
    const std::size_t before = EffectsPlaying();
    auto* rating = Make<ZQD::UserReviewPopUp::UserReviewPopUpRating>(PopUps::UserReviewPoUpTwo);
    ASSERT_NE(rating, nullptr);
    Frames(1);
    EXPECT_EQ(EffectsPlaying(), before + 1) << "the popup sound";
    rating->OnClickNoThanksRateButton();
    // The popup sound is still playing, so the tap makes a second voice on top of it: before + 2,
    // not before + 1.
    EXPECT_EQ(EffectsPlaying(), before + 2) << "the tap";
}

// ---- the are-you-enjoying prompt ----

TEST_F(ReviewPromptsTest, TheEnjoyingPromptSoundsOnceAndItsDontShowAgainTapsNothing) {
    int rated = 0;
    auto* prompt = Make<EnjoyingZorlaPopUp>(PopUps::EnjoyingZorlaPopUP);
    ASSERT_NE(prompt, nullptr);
    // The first callback belongs to the rating answer. It is set here only to show that "don't
    // show again" leaves it alone.
    prompt->CompletionCallback1([&rated] { ++rated; });
    // Taken after the prompt is made but before its first frame, because the sound starts during
    // that frame. A second sound from the prompt itself would give before + 2.
    const std::size_t before = EffectsPlaying();
    Frames(1);
    EXPECT_EQ(EffectsPlaying(), before + 1) << "one popup sound, from the companion";
    prompt->dontShowAgainButton.Get()->onClick.Invoke();
    EXPECT_EQ(EffectsPlaying(), before + 1) << "no tap";
    Frames(1);
    EXPECT_TRUE(Runtime::Get().FindObjectsOfType<EnjoyingZorlaPopUp>().empty());
    // The stored 1 is what separates this answer from Yes and No, which leave the key unset.
    EXPECT_EQ(Preferences::GetInt(EnjoyingZorlaPopUp::kEnjoyKey, 0), 1);
    EXPECT_EQ(rated, 0);
    EXPECT_EQ(Responses(EnjoyingZorlaPopUp::kReviewEvent), std::vector<std::string>{"Dont Show Again"});
}

// The first callback must run for Yes and the second for NeedsworkButton, which is reported as
// "No". Each case holds the expected count for both, so a swapped pair would fail as well as a
// missing call.
TEST_F(ReviewPromptsTest, TheEnjoyingAnswersRunTheirActionOnceAndTapOnce) {
    struct Case {
        const char* button;
        const char* response;
        int rating;
        int feedback;
    };
    for (const Case& c : {Case{"YesButton", "Yes", 1, 0}, Case{"NeedsworkButton", "No", 0, 1}}) {
        SCOPED_TRACE(c.button);
        // Drops the previous pass's event, since the response list below must hold this pass's
        // answer alone.
        AnalyticsClient::ResetForTests();
        int rating = 0;
        int feedback = 0;
        auto* prompt = Make<EnjoyingZorlaPopUp>(PopUps::EnjoyingZorlaPopUP);
        ASSERT_NE(prompt, nullptr);
        prompt->CompletionCallback1([&rating] { ++rating; });
        prompt->CompletionCallback2([&feedback] { ++feedback; });
        Frames(1);
        // Taken after the first frame, so the popup sound is already in the baseline and the only
        // rise left is the tap.
        const std::size_t before = EffectsPlaying();
        // The button is looked up by its path in the shipped popup, for example Panel/YesButton,
        // so renaming a node in that asset breaks the test.
        Button* button =
            prompt->transform()->Find(std::string("Panel/") + c.button)->gameObject()->GetComponent<Button>();
        // Two taps with no frame between them reach the prompt before it has gone. The second must
        // add no sound, no callback and no event.
        button->onClick.Invoke();
        button->onClick.Invoke();
        EXPECT_EQ(EffectsPlaying(), before + 1) << "one tap";
        Frames(1);
        EXPECT_EQ(rating, c.rating);
        EXPECT_EQ(feedback, c.feedback);
        EXPECT_EQ(Responses(EnjoyingZorlaPopUp::kReviewEvent), std::vector<std::string>{c.response});
    }
    EXPECT_FALSE(Preferences::HasKey(EnjoyingZorlaPopUp::kEnjoyKey)) << "only the rating and feedback answers set it";
}

TEST_F(ReviewPromptsTest, TheRatingPopupOpensTheStorePageOrJustCloses) {
    auto* rating = Make<RatingPopUpScript>(PopUps::RatingPopUp);
    ASSERT_NE(rating, nullptr);
    Frames(1);
    rating->noButton.Get()->onClick.Invoke();
    // Lets the first popup finish closing before the key is checked and the second popup is made.
    Frames(1);
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(Preferences::HasKey(EnjoyingZorlaPopUp::kEnjoyKey));
    rating = Make<RatingPopUpScript>(PopUps::RatingPopUp);
    Frames(1);
    rating->yesButton.Get()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Opened(), std::vector<std::string>{kStorePage});
    EXPECT_EQ(Preferences::GetInt(EnjoyingZorlaPopUp::kEnjoyKey, 0), 1);
    // The rating popup reports under its own event name but puts the answer in the same response
    // property as the enjoying prompt. Analytics are not reset between the two popups, so both
    // answers appear in order.
    EXPECT_EQ(Responses(RatingPopUpScript::kEventName), (std::vector<std::string>{"No", "Yes"}));
    EXPECT_TRUE(Runtime::Get().FindObjectsOfType<RatingPopUpScript>().empty());
}

TEST_F(ReviewPromptsTest, TheFeedbackPopupWritesAnEscapedMailWithTheDeviceDetails) {
    auto* feedback = Make<FeedbackPopUpScri>(PopUps::FeedbackPopUp);
    ASSERT_NE(feedback, nullptr);
    Frames(1);
    feedback->yesButton.Get()->onClick.Invoke();
    Frames(1);
    const auto opened = Opened();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& link = opened[0];
    // rfind with position 0 matches only at the start of the string, so this is a prefix test. The
    // body follows the prefix and is checked separately, as it depends on the device.
    EXPECT_EQ(link.rfind("mailto:feedback@zorla.example?subject=Feedback%20about%20Zorla%20Stories&body=", 0), 0u)
        << link;
    // The escaped form of "PlyfbID: ", with %3A for the colon and %20 for the space.
    EXPECT_NE(link.find("PlyfbID%3A%20"), std::string::npos) << link;
    // No raw space and no plus sign may appear anywhere in the link. Form encoding would write a
    // space as +, which a mail program may show literally.
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(Preferences::GetInt(EnjoyingZorlaPopUp::kEnjoyKey, 0), 1);
    EXPECT_EQ(FeedbackPopUpScri::MyEscapeURL("a b+c"), "a%20b%2Bc");

    // A subject and body set for the deployment, and "no" (which only stores "Enjoy").
    AppLinks::SetFeedbackSubject("Hello & welcome");
    AppLinks::SetFeedbackBody("Line one\r\nLine two");
    // The & in the subject has to become %26, or it would end the subject field and start a new
    // one. The line break in the body becomes %0D%0A.
    EXPECT_EQ(*FeedbackPopUpScri::FeedbackMailLink(),
              "mailto:feedback@zorla.example?subject=Hello%20%26%20welcome&body=Line%20one%0D%0ALine%20two");
    // The yes above left 1 under this key. Without deleting it, the last check on the key would
    // pass even if no stored nothing.
    Preferences::DeleteKey(EnjoyingZorlaPopUp::kEnjoyKey);
    feedback = Make<FeedbackPopUpScri>(PopUps::FeedbackPopUp);
    Frames(1);
    feedback->noButton.Get()->onClick.Invoke();
    Frames(1);
    // Still the one mail from the earlier yes, so no opened nothing.
    EXPECT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Preferences::GetInt(EnjoyingZorlaPopUp::kEnjoyKey, 0), 1);
    EXPECT_EQ(Responses(EnjoyingZorlaPopUp::kReviewEvent), (std::vector<std::string>{"Yes", "No"}));
}

// ---- the reviews list ----

TEST_F(ReviewPromptsTest, TheReviewsListShowsEachReviewInOrderWithItsStars) {
    auto* titleData = GameObject::Create("TitleDataManager")->AddComponent<TitleDataManager>();
    // Builds a small reviews panel by hand and returns its content object, whose children are the
    // rows the panel makes. The row template hangs under the panel, not under the content, so it
    // is not counted among them.
    const auto build = [] {
        GameObject* panel = GameObject::Create("Reviews");
        GameObject* content = GameObject::Create("Content");
        content->transform()->SetParent(panel->transform());
        GameObject* row = GameObject::Create("Row");
        row->transform()->SetParent(panel->transform());
        auto* controller = row->AddComponent<ReviewController>();
        // Walks over pointers to the controller's three text references so that each gets a Text
        // of its own.
        for (Ref<Text>* field : {&controller->name, &controller->date, &controller->review}) {
            GameObject* line = GameObject::Create("Line");
            line->transform()->SetParent(row->transform());
            *field = Ref<Text>(line->AddComponent<Text>());
        }
        GameObject* holder = GameObject::Create("Stars");
        holder->transform()->SetParent(row->transform());
        GameObject* star = GameObject::Create("Star");
        star->transform()->SetParent(row->transform());
        // The star and the row are hidden templates. The star sits beside the holder, not inside
        // it, so the holder's child count equals the number of stars made.
        star->SetActive(false);
        controller->starHolder = Ref<GameObject>(holder);
        controller->star1 = Ref<GameObject>(star);
        row->SetActive(false);
        auto* list = panel->AddComponent<ReviewPanel>();
        // The panel's references are set after the component is added but before the next frame,
        // which is when the tests expect the rows to be filled in.
        list->rowTemplate = Ref<GameObject>(row);
        list->content = Ref<GameObject>(content);
        return content;
    };
    GameObject* empty = build();
    Frames(1);
    EXPECT_EQ(empty->transform()->childCount(), 0) << "no reviews arrived: an empty list";

    // The 12 is out of range on purpose and must be cut to five stars.
    titleData->SetReviews_Data_(std::vector<reviews_data>{{"Amina", "2 May", "My son loves the owl.", 5},
                                                          {"Yusuf", "9 June", "Lovely voices.", 3},
                                                          {"Sara", "1 July", "Too many stars?", 12}});
    // A new panel is built once the data is in place, so the test does not rely on the empty one
    // refreshing itself.
    GameObject* content = build();
    Frames(1);
    ASSERT_EQ(content->transform()->childCount(), 3);
    // Same order as the data: 5 stays 5, 3 stays 3 and 12 becomes 5.
    const std::vector<std::pair<std::string, int>> expected = {{"Amina", 5}, {"Yusuf", 3}, {"Sara", 5}};
    for (int i = 0; i < 3; ++i) {
        auto* row = content->transform()->GetChild(i)->gameObject()->GetComponent<ReviewController>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name.Get()->text(), expected[i].first);
        EXPECT_EQ(row->starHolder.Get()->transform()->childCount(), expected[i].second);
    }
    auto* first = content->transform()->GetChild(0)->gameObject()->GetComponent<ReviewController>();
    EXPECT_EQ(first->date.Get()->text(), "2 May");
    EXPECT_EQ(first->review.Get()->text(), "My son loves the owl.");
}

}  // namespace
