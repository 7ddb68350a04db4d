/*
 * Runs the overlay shown over an open title: it picks the visible controls by the type of the
 * selected bundle, times the stay and reports it to analytics. Awake hooks up replay and reports
 * the start, Start lays out the controls, Update adds up the time and OnDestroy sends the closing
 * figures. The selected bundle is shared static state that is looked up on each use and may be
 * absent, so the methods check it every time.
 */
#include "story/InGameScreen.h"

#include <exception>

#include <fmt/format.h>

#include "account_ui/RecommendationPanelScript.h"
#include "backend/AnalyticsMaster.h"
#include "backend/ZorlaAnalytics.h"
#include "catalog/DataControllerSynopsisScene.h"
#include "framework/SceneSwitcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/serial/Instantiate.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RectTransform.h"

namespace {

// Names the replay binding together with the owner; AddBound and RemoveBound must use the same
// value.
constexpr std::uintptr_t kReplayTag = 0x16;

// The pointer is borrowed from the static holder, so callers fetch it per call and do not store
// it.
const QX::CatalogBundle* SelectedBundle() { return DataControllerSynopsisScene::catalogBundle.get(); }

// Uses the enum value as an index, so the names must stay in the order of the BundleType values.
std::string TypeName(const QX::CatalogBundle& bundle) {
    return std::string(engine::EnumNames<BundleType>::names[static_cast<int>(bundle.ClassType())]);
}

bool IsPlayerType(const QX::CatalogBundle& bundle) {
    return bundle.ClassType() == BundleType::Video || bundle.ClassType() == BundleType::Audio;
}

// A control that is not set is passed over, so a scene need not supply them all.
void Show(const engine::Ref<engine::GameObject>& control, bool shown) {
    if (engine::GameObject* object = control.Get()) object->SetActive(shown);
}

}  // namespace

bool InGameScreen::IsReplayScene(const std::string& sceneName) {
    return sceneName == kOrnamentScene || sceneName == kDomeScene;
}

// ---------------------------------------------------------------- life cycle

void InGameScreen::Awake() {
    engine::Input::SetMultiTouchEnabled(true);
    // The newest overlay takes over the reference, which is why OnDestroy clears it only if it
    // still points to itself.
    instance = engine::Ref<InGameScreen>(this);
    const QX::CatalogBundle* bundle = SelectedBundle();
    // Without a bundle, or for video and audio, SceneName stays as it was, replay is not hooked
    // and no play event is sent.
    if (!bundle || IsPlayerType(*bundle)) return;
    SceneName = bundle->customData.GetSceneName();
    if (IsReplayScene(SceneName)) {
        // A failure in here costs just the replay setup; the play event below is still sent.
        try {
            const engine::Ref<InGameScreen> self(this);
            RecommendationPanelScript::ReplayPressed.AddBound(this, kReplayTag, [self] {
                if (InGameScreen* overlay = self.Get()) overlay->ReplayGames();
            });
            // Set before Instantiate, so that if the copy throws, OnDestroy still removes the
            // binding.
            replayHooked_ = true;
            if (engine::GameObject* original = eventSystem.Get()) engine::Instantiate(original, transform());
        } catch (const std::exception& error) {
            engine::Debug::LogWarning(fmt::format("InGameScreen: the replay hook failed: {}", error.what()));
        }
    }
    ZorlaAnalytics::Book_Play(bundle->displayName, TypeName(*bundle));
}

void InGameScreen::Start() {
    engine::Screen::SetOrientation(engine::ScreenOrientation::AutoRotation);
    OnStoryLoaded();
}

// Sums frame times instead of comparing clock readings, so frames in which Update does not run are
// not counted.
void InGameScreen::Update() { currentStoryDuration += engine::Time::deltaTime(); }

void InGameScreen::OnDestroy() {
    engine::Input::SetMultiTouchEnabled(false);
    if (replayHooked_) {
        RecommendationPanelScript::ReplayPressed.RemoveBound(this, kReplayTag);
        replayHooked_ = false;
    }
    // Returns early for video and audio, whereas the two Book_ calls after it are made for every
    // type.
    ContentFinished();
    ZorlaAnalytics::Book_Duration(currentStoryDuration);
    const QX::CatalogBundle* bundle = SelectedBundle();
    // With no bundle the end is still reported, with an empty name and type.
    ZorlaAnalytics::Book_End(bundle ? bundle->displayName : std::string(), bundle ? TypeName(*bundle) : std::string());
    // The saves that run later in the same teardown read the overlay through `instance`: cleared here, they
    // report a length of 0 rather than read a freed overlay.
    if (instance.Get() == this) instance = {};
}

// ---------------------------------------------------------------- controls

void InGameScreen::OnStoryLoaded() {
    const QX::CatalogBundle* bundle = SelectedBundle();
    // Leaves the controls as the scene set them.
    if (!bundle) return;
    switch (bundle->ClassType()) {
        case BundleType::Games:
        case BundleType::Interactive:
            Show(homeButton, true);
            Show(backButton, false);
            Show(voiceToggleButton, false);
            Show(backwardButton, true);
            Show(forwrdButton, true);
            Show(tapableArea, false);
            Show(mangnifyingUI, false);
            break;
        // Does not touch tapableArea or mangnifyingUI, which keep their current state.
        case BundleType::Picture:
            Show(homeButton, true);
            Show(backButton, false);
            Show(voiceToggleButton, true);
            Show(backwardButton, false);
            Show(forwrdButton, false);
            if (engine::AspectRatioFitter* fitter = aspectRatioFitter.Get()) fitter->SetEnabled(true);
            break;
        case BundleType::Audio:
            Show(homeButton, true);
            Show(backButton, true);
            Show(voiceToggleButton, false);
            Show(backwardButton, false);
            Show(forwrdButton, false);
            Show(tapableArea, false);
            Show(mangnifyingUI, false);
            if (engine::AspectRatioFitter* fitter = aspectRatioFitter.Get()) fitter->SetEnabled(false);
            // Anchors at opposite corners with zero offsets make the rect fill its parent at any
            // size. The cast gives null for a plain transform, and the stretch is then skipped.
            if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
                rect->SetAnchorMin({0.0f, 0.0f});
                rect->SetAnchorMax({1.0f, 1.0f});
                rect->SetOffsetMin({0.0f, 0.0f});
                rect->SetOffsetMax({0.0f, 0.0f});
            }
            break;
        case BundleType::Video:
            Show(homeButton, false);
            Show(backButton, false);
            Show(voiceToggleButton, false);
            Show(backwardButton, false);
            Show(forwrdButton, false);
            Show(tapableArea, false);
            Show(mangnifyingUI, false);
            break;
    }
}

// Ignores the bundle type and leaves backButton, tapableArea and mangnifyingUI alone.
void InGameScreen::ShowButtonForDev() {
    Show(homeButton, true);
    Show(voiceToggleButton, true);
    Show(backwardButton, true);
    Show(forwrdButton, true);
}

// Not remembered: a later OnStoryLoaded for a Picture bundle shows the button again.
void InGameScreen::DisableAudioNarrationButton() { Show(voiceToggleButton, false); }

void InGameScreen::InstantiateRecommendationPanel() {
    engine::GameObject* original = recommendationPanelTemplate.Get();
    if (!original) {
        engine::Debug::LogWarning("InGameScreen: no recommendation panel template to make a panel from");
        return;
    }
    engine::GameObject* panel = engine::Instantiate(original, transform());
    // The script is looked up before the panel is hidden, and the reference is empty if the panel
    // has none. A second call makes another panel and points the reference at that one.
    recommendationPanelScript = engine::Ref<RecommendationPanelScript>(
        panel ? panel->GetComponentInChildren<RecommendationPanelScript>(true) : nullptr);
    if (panel) panel->SetActive(false);
}

void InGameScreen::OnStoryStartUnload() {
    // Takes addresses so the loop works on the members themselves instead of copying each Ref.
    for (auto* control : {&homeButton, &backButton, &voiceToggleButton, &backwardButton, &forwrdButton})
        Show(*control, false);
    if (engine::AspectRatioFitter* fitter = aspectRatioFitter.Get()) {
        // The ratio is set before the fitter is enabled, so it does not start out with the old
        // one.
        fitter->SetAspectRatio(kUnloadAspectRatio);
        fitter->SetEnabled(true);
    }
    Show(tapableArea, false);
}

// ---------------------------------------------------------------- replay and events

void InGameScreen::ReplayGames() {
    // Set before the load so that it is in place when the scene changes; it also stays set when
    // there is no navigator.
    shouldReplay = true;
    SceneSwitcher* navigator = SceneSwitcher::instance.Get();
    if (!navigator) {
        engine::Debug::LogError("InGameScreen: no navigator to reload the synopsis scene for the replay");
        return;
    }
    navigator->LoadScene("SynopsisScene");
}

void InGameScreen::ContentFinished() {
    const QX::CatalogBundle* bundle = SelectedBundle();
    // A missing bundle does not return here: the event still goes out, carrying just "Content
    // Duration".
    if (bundle && IsPlayerType(*bundle)) return;
    // OnDestroy calls this first among its reports, so an escaping exception would skip the Book_
    // calls and leave `instance` uncleared.
    try {
        AnalyticsMaster* analytics = AnalyticsMaster::Instance();
        if (!analytics) return;
        AnalyticsEvent event("Content Stop");
        event.Add({"Content Duration", currentStoryDuration});
        analytics->TrackEvent(BasicParamters(event), true);
    } catch (...) {
        // Analytics never stop the overlay.
    }
}

// Extends the caller's event in place and returns that same event, so the call can be passed
// straight to TrackEvent. After 90 seconds, Content Stop carries 90 both as "Content Duration" and
// as "content_length".
AnalyticsEvent& InGameScreen::BasicParamters(AnalyticsEvent& event) const {
    const QX::CatalogBundle* bundle = SelectedBundle();
    if (!bundle) return event;
    event.Add({"ContentName", bundle->displayName})
        .Add({"ContentType", TypeName(*bundle)})
        .Add({"category_name", bundle->customData.categoryName})
        .Add({"content_length", currentStoryDuration})
        .Add({"sub_content_name", bundle->displayName})
        .Add({"resume", true})
        .Add({"Content Source", std::string("Synopsis Scene")});
    return event;
}

// The visitor gets these strings, not the C++ names, so renaming a member does not change them.
// The replay flags are run state and are not visited.
void InGameScreen::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("homeButton", homeButton);
    visitor.Field("backButton", backButton);
    visitor.Field("voiceToggleButton", voiceToggleButton);
    visitor.Field("backwardButton", backwardButton);
    visitor.Field("forwrdButton", forwrdButton);
    visitor.Field("aspectRatioFitter", aspectRatioFitter);
    visitor.Field("tapableArea", tapableArea);
    visitor.Field("mangnifyingUI", mangnifyingUI);
    visitor.Field("recommendationPanelTemplate", recommendationPanelTemplate);
    visitor.Field("recommendationPanelScript", recommendationPanelScript);
    visitor.Field("SceneName", SceneName);
    visitor.Field("eventSystem", eventSystem);
    visitor.Field("currentStoryDuration", currentStoryDuration);
}
