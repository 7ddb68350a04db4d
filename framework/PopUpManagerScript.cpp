/*
 * Creates popups from templates on one factory object, and decides what follows the end of a
 * title. The end events lead to MakeUserReviewAndRecommendationPopUps, which after a delay runs
 * the review check; that either opens the review popup or goes straight to
 * MakeRecommendationPopUp, which counts the title and schedules the panel. A cancel event or a
 * scene unload withdraws the scheduled panel. The factory's object is hidden while it has no
 * popups, so events and delayed calls, not Update, carry this sequence. Selected title, profiles
 * and account are read from shared statics at each step.
 */
#include "framework/PopUpManagerScript.h"

#include <cstdint>
#include <vector>

#include "account_ui/UserReviewPopUpManager.h"
#include "backend/PlayerDataManager.h"
#include "backend/TitleDataManager.h"
#include "catalog/CatalogBundle.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "devtools/AllInOneCheats.h"
#include "framework/OrientationManager.h"
#include "framework/SceneSwitcher.h"
#include "media/AudioControllerClass.h"
#include "menu/BackToHome.h"
#include "media/VideoDownloader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/serial/Instantiate.h"
#include "rewards/DenFeatureUnlocking.h"
#include "story/BookHint.h"
#include "story/StepSequencerCore.h"

namespace {

// Tags of the factory's handlers on the events it listens to (owner: the factory).
constexpr std::uintptr_t kContentEndTag = 0x5050;
// Differs from kContentEndTag so that the end and cancel handlers of the same owner are told
// apart.
constexpr std::uintptr_t kCancelTag = 0x5051;
constexpr std::uintptr_t kSceneUnloadedTag = 0x5052;

// Registered on first use rather than in a static initialiser, which a static library may drop.
void RegisterDelayedCalls() {
    // A function-local static runs the registration once, however many factories are constructed.
    // The second Register is reached only if the first returned true.
    static const bool registered =
        engine::MethodRegistry::Register<PopUpManagerScript>(PopUpManagerScript::kCheckMethod,
                                                             &PopUpManagerScript::CheckForReviewAndRecommendations) &&
        engine::MethodRegistry::Register<PopUpManagerScript>(PopUpManagerScript::kSpawnMethod,
                                                             &PopUpManagerScript::SpawnRecommendationPopUp);
    (void)registered;
}

// Returns a reference to the shared static. The callers copy the pointer, which keeps their title
// alive if the selection changes while they work.
const std::shared_ptr<QX::CatalogBundle>& SelectedBundle() { return DataControllerSynopsisScene::catalogBundle; }

// The signed-in child, or nullptr (no list, an index outside it, a deleted slot).
PlayerProfile* CurrentProfile() {
    auto& list = PlayerDataManager::PlayerProfileList;
    const int index = PlayerDataManager::CurrentPlayerProfileIndex;
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    // The pointer is borrowed from the list, so use it within the call and do not store it.
    return (*list)[static_cast<std::size_t>(index)].get();
}

}  // namespace

// Registering here makes both method names known before this object can pass them to Invoke.
PopUpManagerScript::PopUpManagerScript() { RegisterDelayedCalls(); }

void PopUpManagerScript::Fields(engine::FieldVisitor& visitor) {
    // Each string below repeats its member's spelling exactly, UserReviewPoUpTwo included. A new
    // popup needs a line here and a case in TemplateOf.
    ZQD::Singleton<PopUpManagerScript>::Fields(visitor);
    visitor.Field("RewardPopUp", RewardPopUp);
    visitor.Field("CheckYourEmailPopUp", CheckYourEmailPopUp);
    visitor.Field("PermissionPopUp", PermissionPopUp);
    visitor.Field("BackgroundLockedPopUp", BackgroundLockedPopUp);
    visitor.Field("NoInternetPopUp", NoInternetPopUp);
    visitor.Field("PreferencesPopUp", PreferencesPopUp);
    visitor.Field("ContinuePopUp", ContinuePopUp);
    visitor.Field("ContentHidePopUp", ContentHidePopUp);
    visitor.Field("ConfirmationPopUp", ConfirmationPopUp);
    visitor.Field("EnjoyingZorlaPopUP", EnjoyingZorlaPopUP);
    visitor.Field("RatingPopUp", RatingPopUp);
    visitor.Field("FeedbackPopUp", FeedbackPopUp);
    visitor.Field("ContactUsPopUp", ContactUsPopUp);
    visitor.Field("HiddenContentPopUp", HiddenContentPopUp);
    visitor.Field("LoadingPopUp", LoadingPopUp);
    visitor.Field("UpdateRequiredPopUp", UpdateRequiredPopUp);
    visitor.Field("VerificationEmailPopUp", VerificationEmailPopUp);
    visitor.Field("TermsOfUse", TermsOfUse);
    visitor.Field("PolicyPopUp", PolicyPopUp);
    visitor.Field("AlreadyHiddenPopup", AlreadyHiddenPopup);
    visitor.Field("CreateProfilePopUp", CreateProfilePopUp);
    visitor.Field("RecommendationPopUp", RecommendationPopUp);
    visitor.Field("RecommendationPopUpVertical", RecommendationPopUpVertical);
    visitor.Field("UserReviewPopUP", UserReviewPopUP);
    visitor.Field("UserReviewPoUpTwo", UserReviewPoUpTwo);
    visitor.Field("UserReviewPopUpThree", UserReviewPopUpThree);
    visitor.Field("hiddenContentPopupMessage", hiddenContentPopupMessage);
}

engine::Ref<engine::GameObject>* PopUpManagerScript::TemplateOf(PopUps popUp) {
    // Returns the address of the field, which keeps two failures apart: nullptr means an unknown
    // popup value, while a field holding nothing means a template that was not set.
    switch (popUp) {
        case PopUps::RewardPopUp: return &RewardPopUp;
        case PopUps::CheckYourEmailPopUp: return &CheckYourEmailPopUp;
        case PopUps::PermissionPopUp: return &PermissionPopUp;
        case PopUps::BackgroundLockedPopUp: return &BackgroundLockedPopUp;
        case PopUps::NoInternetPopUp: return &NoInternetPopUp;
        case PopUps::PreferencesPopUp: return &PreferencesPopUp;
        case PopUps::ContinuePopUp: return &ContinuePopUp;
        case PopUps::ContentHidePopUp: return &ContentHidePopUp;
        case PopUps::ConfirmationPopUp: return &ConfirmationPopUp;
        case PopUps::EnjoyingZorlaPopUP: return &EnjoyingZorlaPopUP;
        case PopUps::RatingPopUp: return &RatingPopUp;
        case PopUps::FeedbackPopUp: return &FeedbackPopUp;
        case PopUps::ContactUsPopUp: return &ContactUsPopUp;
        case PopUps::HiddenContentPopUp: return &HiddenContentPopUp;
        case PopUps::LoadingPopUp: return &LoadingPopUp;
        case PopUps::UpdateRequiredPopUp: return &UpdateRequiredPopUp;
        case PopUps::VerificationEmailPopUp: return &VerificationEmailPopUp;
        case PopUps::TermsOfUse: return &TermsOfUse;
        case PopUps::PolicyPopUp: return &PolicyPopUp;
        case PopUps::AlreadyHiddenPopup: return &AlreadyHiddenPopup;
        case PopUps::CreateProfilePopUp: return &CreateProfilePopUp;
        case PopUps::RecommendationPopUp: return &RecommendationPopUp;
        case PopUps::RecommendationPopUpVertical: return &RecommendationPopUpVertical;
        case PopUps::UserReviewPopUP: return &UserReviewPopUP;
        case PopUps::UserReviewPoUpTwo: return &UserReviewPoUpTwo;
        case PopUps::UserReviewPopUpThree: return &UserReviewPopUpThree;
    }
    // Reached only by a value outside the enumeration, such as a cast integer. With no default
    // case, the compiler can warn about a missing enumerator.
    return nullptr;
}

// ---- popups ----

engine::GameObject* PopUpManagerScript::MakePopUp(PopUps popUp, engine::GameObject* /*parent*/) {
    PopUpManagerScript* factory = Instance();
    if (!factory) {
        engine::Debug::LogError("PopUpManagerScript: no popup factory to make popup " +
                                std::to_string(static_cast<int>(popUp)));
        return nullptr;
    }
    // Tested before the object is activated, so an unknown value does not show an empty layer. An
    // unset template passes this test; MakePopUpSync logs it, and the next Update hides the layer
    // again.
    if (!factory->TemplateOf(popUp)) return nullptr;
    // The popup goes under the factory's own object whatever parent the caller passed, and that
    // object is usually hidden, so it has to be active for the popup to appear.
    factory->gameObject()->SetActive(true);
    return MakePopUpSync(popUp, factory->transform());
}

engine::GameObject* PopUpManagerScript::MakePopUpSync(PopUps popUp, engine::Transform* parent) {
    PopUpManagerScript* factory = Instance();
    if (!factory) {
        engine::Debug::LogError("PopUpManagerScript: no popup factory to make popup " +
                                std::to_string(static_cast<int>(popUp)));
        return nullptr;
    }
    // This variant uses the caller's parent and leaves the factory's active state alone. A caller
    // that passes a hidden parent must show it.
    engine::Ref<engine::GameObject>* field = factory->TemplateOf(popUp);
    if (!field) return nullptr;
    engine::GameObject* popupTemplate = field->Get();
    if (!popupTemplate) {
        engine::Debug::LogError("PopUpManagerScript: the template of popup " + std::to_string(static_cast<int>(popUp)) +
                                " is not set");
        return nullptr;
    }
    engine::GameObject* popup = engine::Instantiate(popupTemplate, parent);
    // Placed after its siblings, so the newest popup comes last among the parent's children.
    if (popup) popup->transform()->SetAsLastSibling();
    return popup;
}

void PopUpManagerScript::SetActive(bool active) {
    PopUpManagerScript* factory = Instance();
    if (!factory) {
        engine::Debug::LogError("PopUpManagerScript: no popup factory to show or hide");
        return;
    }
    // Showing the factory while it has no children lasts only until its next Update, which hides
    // it again.
    factory->gameObject()->SetActive(active);
}

void PopUpManagerScript::DestroyObj(engine::GameObject* obj) {
    if (obj) engine::Object::Destroy(obj);
}

std::string PopUpManagerScript::GetHideContentMessage() {
    PopUpManagerScript* factory = Instance();
    // Without a factory the message is empty and, unlike in the calls above, nothing is logged.
    return factory ? factory->hiddenContentPopupMessage : std::string();
}

void PopUpManagerScript::Update() {
    // Hides the layer once its last popup is gone. This also ends the per-frame check until
    // something activates the object again.
    if (transform()->childCount() == 0) gameObject()->SetActive(false);
}

// ---- life cycle ----

void PopUpManagerScript::Awake() {
    ZQD::Singleton<PopUpManagerScript>::Awake();
    // A second factory has just removed itself; it must not hide the object it sits on nor listen.
    if (Instance() != this) return;
    // Starts hidden because there are no popups yet. The event handlers bound next do not depend
    // on the object being active.
    gameObject()->SetActive(false);
    SubscribeToContentEnds();
}

void PopUpManagerScript::OnDestroy() {
    // Bindings are removed by owner and tag, so a duplicate factory being destroyed does not
    // remove those of the real one.
    UnsubscribeFromContentEnds();
    UnsubscribeFromSceneUnloads();
}

void PopUpManagerScript::SubscribeToContentEnds() {
    // The handlers keep a Ref and test it on each call, so an event raised after the factory is
    // gone does nothing.
    const engine::Ref<PopUpManagerScript> self(this);
    auto onEnd = [self] {
        if (PopUpManagerScript* factory = self.Get()) factory->MakeUserReviewAndRecommendationPopUps();
    };
    auto onCancel = [self] {
        if (PopUpManagerScript* factory = self.Get()) factory->CancelRecommendation();
    };
    // Four kinds of ending share one handler and one tag. The tag can repeat because each binding
    // is on a different event.
    BookHint::BookComplete.AddBound(this, kContentEndTag, onEnd);
    LastSceneRecommendationAction.AddBound(this, kContentEndTag, onEnd);
    AudioControllerClass::AudioCompleteRecommendationAction.AddBound(this, kContentEndTag, onEnd);
    VideoDownloader::MakeVideoPopUp.AddBound(this, kContentEndTag, onEnd);
    // These three withdraw a scheduled panel, for instance when the child presses the home button
    // before it appears.
    BookHint::CancelInvoke.AddBound(this, kCancelTag, onCancel);
    LastSceneRecommendationActionCancel.AddBound(this, kCancelTag, onCancel);
    BackToHome::homeButtonPressed.AddBound(this, kCancelTag, onCancel);
}

void PopUpManagerScript::UnsubscribeFromContentEnds() {
    // Must mirror SubscribeToContentEnds event for event and tag for tag; an event added there
    // needs its removal here.
    BookHint::BookComplete.RemoveBound(this, kContentEndTag);
    LastSceneRecommendationAction.RemoveBound(this, kContentEndTag);
    AudioControllerClass::AudioCompleteRecommendationAction.RemoveBound(this, kContentEndTag);
    VideoDownloader::MakeVideoPopUp.RemoveBound(this, kContentEndTag);
    BookHint::CancelInvoke.RemoveBound(this, kCancelTag);
    LastSceneRecommendationActionCancel.RemoveBound(this, kCancelTag);
    BackToHome::homeButtonPressed.RemoveBound(this, kCancelTag);
}

void PopUpManagerScript::SubscribeToSceneUnloads() {
    const engine::Ref<PopUpManagerScript> self(this);
    // Bound only while a panel is scheduled, so scene unloads at other times do not reach the
    // factory.
    engine::SceneManager::sceneUnloaded.AddBound(this, kSceneUnloadedTag, [self](engine::Scene scene) {
        if (PopUpManagerScript* factory = self.Get()) factory->OnSceneUnloaded(scene);
    });
}

void PopUpManagerScript::UnsubscribeFromSceneUnloads() {
    engine::SceneManager::sceneUnloaded.RemoveBound(this, kSceneUnloadedTag);
}

// ---- end of a title ----

float PopUpManagerScript::DecisionDelay(const QX::CatalogBundle& bundle) {
    // This is the wait before the review check, not before the panel: the panel adds
    // kSpawnDelaySeconds on top. A game therefore waits 3 seconds plus that delay when no review
    // popup comes between.
    switch (bundle.ClassType()) {
        case BundleType::Games: return 3.0f;
        case BundleType::Audio:
        case BundleType::Video: return 0.5f;
        case BundleType::Picture:
        case BundleType::Interactive: return 2.0f;
    }
    // Covers a class value outside the enumeration.
    return 2.0f;
}

void PopUpManagerScript::MakeUserReviewAndRecommendationPopUps() {
    const std::shared_ptr<QX::CatalogBundle> bundle = SelectedBundle();
    if (!bundle) {
        engine::Debug::LogWarning("PopUpManagerScript: a title ended with no selected title; nothing follows");
        return;
    }
    // Runs at once rather than after the delay, so a later cancel does not undo it. A missing
    // manager skips only this step; the rest of the sequence goes on.
    if (DenFeatureUnlocking* den = DenFeatureUnlocking::Instance()) {
        den->UpdateStatus(bundle);
    } else {
        engine::Debug::LogWarning("PopUpManagerScript: no den reward manager; the den rules were not advanced");
    }
    // The factory's object may be hidden at this point, so the sequence relies on Invoke running
    // for an inactive object.
    Invoke(kCheckMethod, DecisionDelay(*bundle));
}

void PopUpManagerScript::CheckForReviewAndRecommendations() {
    // The cheat skips the whole block: no account is needed, the answered flags are ignored and
    // the title is not added to the count.
    if (!AllInOneCheats::alwaysShowReviewPopup) {
        const std::shared_ptr<PlayerAccountInfo> account = PlayerDataManager::PlayerAccountInfo;
        if (!account) {
            engine::Debug::LogWarning("PopUpManagerScript: no account record; the title is not counted");
            MakeRecommendationPopUp();
            return;
        }
        // Once the parent has reviewed or opted out, the count no longer matters and is left as it
        // is.
        if (account->hasReviewedUserReviewpopUp || account->setDontShowAgainUserReviewPopUp) {
            MakeRecommendationPopUp();
            return;
        }
        // Counted before the comparison so that the current title is included. With a target of 3,
        // the first two titles go to the panel and the third, 3 < 3 being false, opens the review.
        // Later titles open it too until one of the two flags is set.
        IncrementWatchCount();
        engine::Debug::LogFormat("XYZ number of content= {}", account->totalNumberOfContentPlayed);
        const TitleDataManager* titleData = TitleDataManager::SharedManager();
        // Without a title data manager the built-in target applies.
        const int target = titleData ? titleData->TargetContentForRatePopup() : kDefaultTargetContentForRatePopup;
        if (account->totalNumberOfContentPlayed < target) {
            MakeRecommendationPopUp();
            return;
        }
    }
    engine::GameObject* review = MakePopUp(PopUps::UserReviewPopUP, gameObject());
    // The argument true includes inactive children in the search, so a manager on a part of the
    // popup that starts hidden is found as well.
    auto* manager =
        review ? review->GetComponentInChildren<ZQD::UserReviewPopUp::UserReviewPopUpManager>(true) : nullptr;
    if (!manager) {
        // Without the review popup the chain cannot end, so the panel would never come: show it now.
        engine::Debug::LogError("PopUpManagerScript: no review popup to open; showing the recommendation");
        // A popup without its manager could not report its end, so it is removed before the panel
        // is scheduled.
        if (review) engine::Object::Destroy(review);
        MakeRecommendationPopUp();
        return;
    }
    // The panel waits for the review to report completion, so it is not scheduled while the review
    // is still open.
    const engine::Ref<PopUpManagerScript> self(this);
    manager->CompletionCallback = [self] {
        // The chain also ends when its popup goes with the factory's layer (the app shutting down): no
        // panel then.
        PopUpManagerScript* factory = self.Get();
        if (factory && !factory->gameObject()->IsDestroyPending()) factory->MakeRecommendationPopUp();
    };
}

void PopUpManagerScript::IncrementWatchCount() {
    const std::shared_ptr<PlayerAccountInfo> account = PlayerDataManager::PlayerAccountInfo;
    if (!account) return;
    // The count is raised in memory before the save, so the caller's comparison sees the new total
    // even when saving fails.
    account->totalNumberOfContentPlayed += 1;
    engine::Status saved = PlayerDataManager::SetCurrentPlayerAccountInfoData(account);
    (void)saved;  // the store logs its own errors
}

void PopUpManagerScript::MakeRecommendationPopUp() {
    const std::shared_ptr<QX::CatalogBundle> bundle = SelectedBundle();
    // Audio books are not counted on this path. Other titles are counted now, when the panel is
    // scheduled, so a cancelled panel does not lose the count.
    if (bundle && bundle->ClassType() != BundleType::Audio) IncrementAwardsValue();
    // Removed first so that two titles ending close together leave one unload binding rather than
    // two.
    UnsubscribeFromSceneUnloads();
    SubscribeToSceneUnloads();
    Invoke(kSpawnMethod, kSpawnDelaySeconds);
}

void PopUpManagerScript::IncrementAwardsValue() {
    const std::shared_ptr<QX::CatalogBundle> bundle = SelectedBundle();
    // A missing title or profile ends the call before anything is changed or saved.
    PlayerProfile* profile = CurrentProfile();
    if (!bundle || !profile) {
        engine::Debug::LogWarning("PopUpManagerScript: no current profile; the finished title is not counted");
        return;
    }
    // A profile without counters gets a fresh set, so the increment below always has something to
    // work on.
    if (!profile->playerAchievementsList) profile->playerAchievementsList.emplace();
    PlayerAchievements& counters = *profile->playerAchievementsList;
    const BundleType type = bundle->ClassType();
    switch (type) {
        case BundleType::Games: ++counters.Games; break;
        case BundleType::Interactive: ++counters.Interactive; break;
        case BundleType::Picture: ++counters.Picture; break;
        case BundleType::Audio: ++counters.Audio; break;
        case BundleType::Video: ++counters.Video; break;
    }
    if (type != BundleType::Audio) {
        // Marked before the save below so the mark goes out with it: a child who quits right after the
        // title still finds it completed. An existing mark stays as it was.
        if (!profile->UserState) profile->UserState.emplace();
        auto& completed = profile->UserState->IsCompleted;
        if (!completed) completed.emplace();
        completed->emplace(bundle->itemId, true);
    }
    // One save covers both the counter and the completed mark, so it has to stay after both
    // changes.
    PlayerDataManager::SetCurrentPlayerProfileData();
}

void PopUpManagerScript::SpawnRecommendationPopUp() {
    engine::Debug::Log("Recommendation panel spawn");
    // Checked when the delay ends, not when the panel was scheduled: by then another panel may be
    // open or the child may be back on the home scene. In both cases no panel is made.
    if (!engine::GameObject::FindWithTag(kRecommendationTag) &&
        SceneSwitcher::CurrentScene() != SceneSwitcher::homeScene) {
        const std::shared_ptr<QX::CatalogBundle> bundle = SelectedBundle();
        const bool audio = bundle && bundle->ClassType() == BundleType::Audio;
        bool portrait = false;
        if (audio) {
            // The vertical panel needs an audio book, an orientation manager and both portrait
            // signs in agreement. If IsPortrait() is true while lastScreenOrientation is still
            // LandscapeLeft, the ordinary panel is used.
            if (auto* orientation = ZQD::GameOrientaion::OrientationManager::Instance())
                portrait = orientation->IsPortrait() &&
                           orientation->lastScreenOrientation == engine::ScreenOrientation::Portrait;
        }
        MakePopUp(portrait ? PopUps::RecommendationPopUpVertical : PopUps::RecommendationPopUp, gameObject());
    }
    // Runs whether or not a panel was made, because nothing is scheduled any more.
    UnsubscribeFromSceneUnloads();
}

// The scene is not compared with the title's, so the unloading of any scene withdraws the
// scheduled panel.
void PopUpManagerScript::OnSceneUnloaded(engine::Scene /*scene*/) { CancelRecommendation(); }

void PopUpManagerScript::CancelRecommendation() {
    // Stops only the spawn. Counters and completed marks saved by MakeRecommendationPopUp stay.
    CancelInvoke(kSpawnMethod);
    UnsubscribeFromSceneUnloads();
}
