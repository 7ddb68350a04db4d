#pragma once
// PopUpManagerScript: the catalog front end's popup factory and the checks that follow the end of a
// title. A ZQD::Singleton manager of the loading scene, kept across scene loads; its own object is the
// layer that holds every popup it makes.
//
// Popups:
// - MakePopUp(kind) activates the layer and instantiates the kind's template (the field of the kind's
//   name) as the layer's last child, active at once; `parent` is not used. Returns the popup's root, or
//   nullptr (logged) with no factory, for a value that is no kind, or when the kind's template is empty.
// - The layer hides itself in the first frame it holds no popup, and stays hidden until the next
//   MakePopUp or SetActive(true). A popup destroyed this frame is a child until the frame ends, so the
//   layer goes one frame later.
//
// End of a title (the selected bundle, DataControllerSynopsisScene::catalogBundle):
// - MakeUserReviewAndRecommendationPopUps advances the den's rules, then, after 3 s for a game, 0.5 s for
//   an audio book or video and 2 s for a picture book or story, decides (CheckForReviewAndRecommendations):
//   the review chain once the account's play count reaches the target (TitleDataManager's
//   TargetContentForRatePopup, 9 without one) and it has neither reviewed nor declined for good, else the
//   recommendation panel; the chain's end opens the panel too, once, however the chain ends (an answer, or
//   a popup of the chain going unanswered), but not when its popup goes with the factory (the app
//   shutting down). AllInOneCheats::alwaysShowReviewPopup opens the chain every time, counting nothing.
// - The panel comes 0.25 s after the decision (after the achievement counter and the completion mark were
//   saved, except for audio books), not while one tagged "Recommendation" is open nor on "HomeScene";
//   an audio book in portrait gets the vertical panel. CancelRecommendation (home button, turning back from
//   the last page or step, the content scene unloading) drops a panel not yet shown; it does not stop a
//   pending decision, and what was counted stays counted.
// - Delays are delayed calls by name on the factory, so they run while the layer is hidden.
// - Without a selected bundle the end of a title is logged and ignored.
// - Main thread only.
#include <memory>
#include <string>

#include "framework/PopUps.h"
#include "framework/ZqdSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Scene.h"

namespace QX {
struct CatalogBundle;
}

class PopUpManagerScript : public ZQD::Singleton<PopUpManagerScript> {
public:
    PopUpManagerScript();

    // One template per kind, in the order of the kinds.
    engine::Ref<engine::GameObject> RewardPopUp;
    engine::Ref<engine::GameObject> CheckYourEmailPopUp;
    engine::Ref<engine::GameObject> PermissionPopUp;
    engine::Ref<engine::GameObject> BackgroundLockedPopUp;
    engine::Ref<engine::GameObject> NoInternetPopUp;
    engine::Ref<engine::GameObject> PreferencesPopUp;
    engine::Ref<engine::GameObject> ContinuePopUp;
    engine::Ref<engine::GameObject> ContentHidePopUp;
    engine::Ref<engine::GameObject> ConfirmationPopUp;
    engine::Ref<engine::GameObject> EnjoyingZorlaPopUP;
    engine::Ref<engine::GameObject> RatingPopUp;
    engine::Ref<engine::GameObject> FeedbackPopUp;
    engine::Ref<engine::GameObject> ContactUsPopUp;
    engine::Ref<engine::GameObject> HiddenContentPopUp;
    engine::Ref<engine::GameObject> LoadingPopUp;
    engine::Ref<engine::GameObject> UpdateRequiredPopUp;
    engine::Ref<engine::GameObject> VerificationEmailPopUp;
    engine::Ref<engine::GameObject> TermsOfUse;
    engine::Ref<engine::GameObject> PolicyPopUp;
    engine::Ref<engine::GameObject> AlreadyHiddenPopup;
    engine::Ref<engine::GameObject> CreateProfilePopUp;
    engine::Ref<engine::GameObject> RecommendationPopUp;
    engine::Ref<engine::GameObject> RecommendationPopUpVertical;
    engine::Ref<engine::GameObject> UserReviewPopUP;
    engine::Ref<engine::GameObject> UserReviewPoUpTwo;
    engine::Ref<engine::GameObject> UserReviewPopUpThree;
    std::string hiddenContentPopupMessage;

    // ---- for other screens ----
    static engine::GameObject* MakePopUp(PopUps popUp, engine::GameObject* parent = nullptr);
    // Instantiates the kind's template under parent (the layer when called by MakePopUp).
    static engine::GameObject* MakePopUpSync(PopUps popUp, engine::Transform* parent);
    static void SetActive(bool active);
    static void DestroyObj(engine::GameObject* obj);
    static std::string GetHideContentMessage();

    // The template field of a kind; nullptr for a value that is no kind.
    engine::Ref<engine::GameObject>* TemplateOf(PopUps popUp);

    // ---- end of a title ----
    void MakeUserReviewAndRecommendationPopUps();
    void CheckForReviewAndRecommendations();  // delayed call
    void IncrementWatchCount();
    void MakeRecommendationPopUp();
    void IncrementAwardsValue();
    void SpawnRecommendationPopUp();  // delayed call
    void OnSceneUnloaded(engine::Scene scene);
    void CancelRecommendation();

    // Seconds from the end of a title to the review-or-recommendation decision, by content type.
    static float DecisionDelay(const QX::CatalogBundle& bundle);

    static constexpr const char* kCheckMethod = "CheckForReviewAndRecommendations";
    static constexpr const char* kSpawnMethod = "SpawnRecommendationPopUp";
    static constexpr float kSpawnDelaySeconds = 0.25f;
    static constexpr int kDefaultTargetContentForRatePopup = 9;
    static constexpr const char* kRecommendationTag = "Recommendation";

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SubscribeToContentEnds();
    void UnsubscribeFromContentEnds();
    void SubscribeToSceneUnloads();
    void UnsubscribeFromSceneUnloads();
};
