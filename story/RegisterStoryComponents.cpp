#include "story/RegisterStoryComponents.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "story/BookCurlButton.h"
#include "story/BookHint.h"
#include "story/CaptionManager.h"
#include "story/EventsManager.h"
#include "story/InGameScreen.h"
#include "story/OtherContentsManager.h"
#include "story/OtherContentsScreen.h"
#include "story/PictureBookSavePage.h"
#include "story/SceneAutoNavigate.h"
#include "story/SceneButtonDisabler.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"
#include "story/StepRangeBehaviour.h"
#include "story/StepSequencerCore.h"
#include "story/StoryBase.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryCaptionUI.h"
#include "story/SceneResetOnInteractivePage.h"
#include "story/SceneLayerOrder.h"
#include "story/StoryHintUI.h"
#include "story/SceneEventsAuto.h"
#include "story/StoryMain.h"
#include "story/StoryScene_BookCurl.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"
#include "story/SubsceneController.h"
#include "story/VoiceOver.h"

static void RegisterStoryMethods();

void RegisterStoryComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BookCurlButton>("BookCurlButton");
    ComponentRegistry::Register<BookHint>("BookHint");
    ComponentRegistry::Register<CaptionManager>("CaptionManager");
    ComponentRegistry::Register<EventsManager>("EventsManager");
    ComponentRegistry::Register<InGameScreen>("InGameScreen");
    ComponentRegistry::Register<OtherContentsManager>("OtherContentsManager");
    ComponentRegistry::Register<OtherContentsScreen>("OtherContentsScreen");
    ComponentRegistry::Register<PictureBookSavePage>("PictureBookSavePage");
    ComponentRegistry::Register<SceneAutoNavigate>("SceneAutoNavigate");
    ComponentRegistry::Register<SceneButtonDisabler>("SceneButtonDisabler");
    ComponentRegistry::Register<SceneNavButtonMaster>("SceneNavButtonMaster");
    ComponentRegistry::Register<StepNavButton>("StepNavButton");
    ComponentRegistry::Register<StepRangeBehaviour>("StepRangeBehaviour");
    ComponentRegistry::Register<StoryBase>("StoryBase");
    ComponentRegistry::Register<StoryCaptionSmarts>("StoryCaptionSmarts");
    ComponentRegistry::Register<StoryCaptionUI>("StoryCaptionUI");
    ComponentRegistry::Register<SceneResetOnInteractivePage>("SceneResetOnInteractivePage");
    ComponentRegistry::Register<SceneLayerOrder>("SceneLayerOrder");
    ComponentRegistry::Register<StoryHintUI>("StoryHintUI");
    ComponentRegistry::Register<SceneEventsAuto>("SceneEventsAuto");
    ComponentRegistry::Register<StoryMain>("StoryMain");
    ComponentRegistry::Register<StoryScene_BookCurl>("StoryScene_BookCurl");
    ComponentRegistry::Register<StoryScene_Panels>("StoryScene_Panels");
    ComponentRegistry::Register<StoryStepMaster>("StoryStepMaster");
    ComponentRegistry::Register<SubsceneController>("SubsceneController");
    ComponentRegistry::Register<VoiceOver>("VoiceOver");
    StepSequencerCore::Install();
    RegisterStoryMethods();
}

// The operations scenes wire to their events (puzzles, page parts and buttons reach the story this way).
static void RegisterStoryMethods() {
    using engine::MethodRegistry;
    static const bool registered =
        MethodRegistry::Register<StoryStepMaster>("EnableForward", &StoryStepMaster::EnableForward) &&
        MethodRegistry::Register<StoryStepMaster>("EnableBackward", &StoryStepMaster::EnableBackward) &&
        MethodRegistry::Register<StoryStepMaster>("EnableBothButton", &StoryStepMaster::EnableBothButton) &&
        MethodRegistry::Register<StoryStepMaster>("DisableBackward", &StoryStepMaster::DisableBackward) &&
        MethodRegistry::Register<StoryStepMaster>("DisableBothButton", &StoryStepMaster::DisableBothButton) &&
        MethodRegistry::Register<StoryStepMaster>("DisableForward", &StoryStepMaster::DisableForward) &&
        MethodRegistry::Register<StoryStepMaster>("DisableScreenTouch", &StoryStepMaster::DisableScreenTouch) &&
        MethodRegistry::Register<StoryStepMaster>("EnableScreenTouch", &StoryStepMaster::EnableScreenTouch) &&
        MethodRegistry::Register<StoryStepMaster>("CheckAndFireRecommendationAction",
                                                  &StoryStepMaster::CheckAndFireRecommendationAction) &&
        MethodRegistry::Register<SceneNavButtonMaster>("EnableForward", &SceneNavButtonMaster::EnableForward) &&
        MethodRegistry::Register<SceneNavButtonMaster>("DisableForward", &SceneNavButtonMaster::DisableForward) &&
        MethodRegistry::Register<SceneNavButtonMaster>("EnableBackward", &SceneNavButtonMaster::EnableBackward) &&
        MethodRegistry::Register<SceneNavButtonMaster>("DisableBackward", &SceneNavButtonMaster::DisableBackward) &&
        MethodRegistry::Register<SceneNavButtonMaster>("EnableBoth", &SceneNavButtonMaster::EnableBoth) &&
        MethodRegistry::Register<SceneNavButtonMaster>("DisableBoth", &SceneNavButtonMaster::DisableBoth) &&
        MethodRegistry::Register<StoryBase>("Forward", &StoryBase::Forward) &&
        MethodRegistry::Register<StoryBase>("Backward", &StoryBase::Backward) &&
        MethodRegistry::Register<StepNavButton>("Enable", &StepNavButton::Enable) &&
        MethodRegistry::Register<StepNavButton>("Disable", &StepNavButton::Disable) &&
        MethodRegistry::Register<BookCurlButton>("Enable", &BookCurlButton::Enable) &&
        MethodRegistry::Register<BookCurlButton>("Disable", &BookCurlButton::Disable) &&
        MethodRegistry::Register<VoiceOver>("PlayVoiceOver", &VoiceOver::PlayVoiceOver) &&
        MethodRegistry::Register<EventsManager>("Stop", &EventsManager::Stop) &&
        MethodRegistry::Register<EventsManager>("Stop2", &EventsManager::Stop2) &&
        MethodRegistry::Register<EventsManager>("KillDelayCoroutine", &EventsManager::KillDelayCoroutine) &&
        MethodRegistry::Register<OtherContentsScreen>("Replay", &OtherContentsScreen::Replay) &&
        MethodRegistry::Register<OtherContentsScreen>("Close", &OtherContentsScreen::Close) &&
        MethodRegistry::Register<StoryScene_Panels>("ReturnToMenu", &StoryScene::ReturnToMenu) &&
        MethodRegistry::Register<StoryScene_Panels>("ReturnToSynopsis", &StoryScene::ReturnToSynopsis) &&
        MethodRegistry::Register<StoryScene_Panels>("OnLeaveScene", &StoryScene::OnLeaveScene) &&
        MethodRegistry::Register<StoryScene_BookCurl>("ReturnToMenu", &StoryScene::ReturnToMenu) &&
        MethodRegistry::Register<StoryScene_BookCurl>("ReturnToSynopsis", &StoryScene::ReturnToSynopsis) &&
        MethodRegistry::Register<StoryScene_BookCurl>("OnLeaveScene", &StoryScene::OnLeaveScene);
    (void)registered;
}
