/*
 * Makes the story's components and their operations available by name. RegisterStoryComponents
 * enters the types one by one, lets NavButtonUI and StepSequencerCore do their own setup, enters
 * the operations through RegisterStoryMethods, and then calls the scene event and scene animation
 * registration, so one call covers all of them. Types go in on every call, while the operations
 * listed here go in on the first call only. An operation entry is tied to a concrete class, so
 * classes with the same operation each have their own line.
 */
#include "story/RegisterStoryComponents.h"

#include "platform/engine/MethodRegistry.h"
#include "platform/serial/ComponentRegistry.h"
#include "story/BackButton.h"
#include "story/BookCurlButton.h"
#include "story/BookHint.h"
#include "story/CaptionManager.h"
#include "story/EventsManager.h"
#include "story/HomeButton.h"
#include "story/InGameScreen.h"
#include "story/OtherContentsManager.h"
#include "story/OtherContentsScreen.h"
#include "story/PictureBookSavePage.h"
#include "story/NavButtonUI.h"
#include "story/PictureStoryController.h"
#include "story/SceneAutoNavigate.h"
#include "story/SceneButtonDisabler.h"
#include "story/SceneNavButtonMaster.h"
#include "story/StepNavButton.h"
#include "story/StepRangeBehaviour.h"
#include "story/StepSequencerCore.h"
#include "story/StoriesSoundManagerScript.h"
#include "story/StoryBase.h"
#include "story/StoryCaptionSmarts.h"
#include "story/StoryCaption.h"
#include "story/StoryCaptionUI.h"
#include "story/AnimationEventCallback.h"
#include "story/PlayAnimationAndAudio.h"
#include "story/StoriesSoundManagerScript.h"
#include "story/PanelAudioSources.h"
#include "story/AudioMixerResolver.h"
#include "story/AudioEventCallback.h"
#include "story/AudioClipSwitcher.h"
#include "story/PlayRandomAudio.h"
#include "story/PlayAudio.h"
#include "story/RegisterSceneAnimationComponents.h"
#include "story/LocalIntegrate_Listener.h"
#include "story/LocalIntegrate_Receiver.h"
#include "story/GlobalMessenger_Receiver.h"
#include "story/GlobalMessenger_Broadcast.h"
#include "story/AudioMessenger_Receiver.h"
#include "story/SceneResetOnInteractivePage.h"
#include "story/SceneLayerOrder.h"
#include "story/StoryHintUI.h"
#include "story/RegisterSceneEventComponents.h"
#include "story/SceneEventsAuto.h"
#include "story/StoryMain.h"
#include "story/StoryScene_Audio.h"
#include "story/StoryScene_BookCurl.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"
#include "story/SubsceneController.h"
#include "story/VoiceOver.h"

// Declared ahead of its definition at the end; static keeps it out of reach of other source files.
static void RegisterStoryMethods();

void RegisterStoryComponents() {
    using engine::ComponentRegistry;
    // Registers the operation names Enable and Disable, as StepNavButton does; the class given to
    // MethodRegistry::Register tells the entries apart.
    ComponentRegistry::Register<BookCurlButton>("BookCurlButton");
    // The registered name differs from the class name here: the text BackButton does not match
    // this entry, so data that names the component must say InGameBackButton.
    ComponentRegistry::Register<BackButton>("InGameBackButton");
    ComponentRegistry::Register<BookHint>("BookHint");
    ComponentRegistry::Register<CaptionManager>("CaptionManager");
    // Its operations are not listed together: Stop stands apart from Stop2 and KillDelayCoroutine,
    // which come much later in the list. Check both places before adding or removing one.
    ComponentRegistry::Register<EventsManager>("EventsManager");
    // ReturnToMenu is an operation of this class and also of the three StoryScene_ classes. An
    // event wired to this component reaches HomeButton::ReturnToMenu, not the scene's method
    // directly.
    ComponentRegistry::Register<HomeButton>("HomeButton");
    // Its four operations close the list in RegisterStoryMethods, so they are entered only if
    // every registration before them returned true. If they are missing at run time, the cause may
    // lie in an entry of another class.
    ComponentRegistry::Register<InGameScreen>("InGameScreen");
    // Type only: the operations Replay and Close belong to OtherContentsScreen.
    ComponentRegistry::Register<OtherContentsManager>("OtherContentsManager");
    ComponentRegistry::Register<OtherContentsScreen>("OtherContentsScreen");
    ComponentRegistry::Register<PictureBookSavePage>("PictureBookSavePage");
    ComponentRegistry::Register<PictureStoryController>("PictureStoryController");
    ComponentRegistry::Register<SceneAutoNavigate>("SceneAutoNavigate");
    ComponentRegistry::Register<SceneButtonDisabler>("SceneButtonDisabler");
    // Overlaps with StoryStepMaster, but not in every name: this class has EnableBoth and
    // DisableBoth, where StoryStepMaster has EnableBothButton and DisableBothButton. Swapping one
    // component for the other therefore breaks events wired to the paired forms.
    ComponentRegistry::Register<SceneNavButtonMaster>("SceneNavButtonMaster");
    ComponentRegistry::Register<StepNavButton>("StepNavButton");
    ComponentRegistry::Register<StepRangeBehaviour>("StepRangeBehaviour");
    ComponentRegistry::Register<StoriesSoundManagerScript>("StoriesSoundManagerScript");
    ComponentRegistry::Register<StoryBase>("StoryBase");
    ComponentRegistry::Register<StoryCaptionSmarts>("StoryCaptionSmarts");
    // Uses the short operation names Show and Hide, while StoryCaptionUI registers ShowCaption and
    // HideCaption, so wiring made for one does not fit the other.
    ComponentRegistry::Register<StoryCaption>("StoryCaption");
    ComponentRegistry::Register<StoryCaptionUI>("StoryCaptionUI");
    ComponentRegistry::Register<AnimationEventCallback>("AnimationEventCallback");
    // PlayIfNotPlaying and PlayOverride exist on PlayAudio as well. Here the cast is on
    // PlayIfNotPlaying, to choose the form without arguments; for PlayAudio it is on PlayOverride,
    // to choose the one taking a float.
    ComponentRegistry::Register<PlayAnimationAndAudio>("PlayAnimationAndAudio");
    ComponentRegistry::Register<StoriesSoundManagerScript>("StoriesSoundManagerScript");
    ComponentRegistry::Register<PanelAudioSources>("PanelAudioSources");
    ComponentRegistry::Register<AudioMixerResolver>("AudioMixerResolver");
    ComponentRegistry::Register<AudioEventCallback>("AudioEventCallback");
    // One of its operations is called PlayAudio, the same text as a component name. The two do not
    // meet, since component names and operation names go into different registries.
    ComponentRegistry::Register<AudioClipSwitcher>("AudioClipSwitcher");
    // PlayRandom is the one operation registered for it. GetRandomButNotSameAudio returns a clip
    // pointer and is left to C++ callers, so an event wired to PlayRandom does not touch the index
    // pool.
    ComponentRegistry::Register<PlayRandomAudio>("PlayRandomAudio");
    ComponentRegistry::Register<PlayAudio>("PlayAudio");
    // Trigger is registered for the listener; LocalIntegrate_Receiver and the messenger components
    // after it have a type entry and no operation in RegisterStoryMethods.
    ComponentRegistry::Register<LocalIntegrate_Listener>("LocalIntegrate_Listener");
    ComponentRegistry::Register<LocalIntegrate_Receiver>("LocalIntegrate_Receiver");
    ComponentRegistry::Register<GlobalMessenger_Receiver>("GlobalMessenger_Receiver");
    ComponentRegistry::Register<GlobalMessenger_Broadcast>("GlobalMessenger_Broadcast");
    ComponentRegistry::Register<AudioMessenger_Receiver>("AudioMessenger_Receiver");
    ComponentRegistry::Register<SceneResetOnInteractivePage>("SceneResetOnInteractivePage");
    ComponentRegistry::Register<SceneLayerOrder>("SceneLayerOrder");
    ComponentRegistry::Register<StoryHintUI>("StoryHintUI");
    ComponentRegistry::Register<SceneEventsAuto>("SceneEventsAuto");
    ComponentRegistry::Register<StoryMain>("StoryMain");
    // This class, StoryScene_BookCurl and StoryScene_Panels register ReturnToMenu,
    // ReturnToSynopsis and OnLeaveScene from StoryScene. The member pointers name StoryScene, but
    // the entries are made for each concrete class, so a further scene class needs its own three
    // lines as well as a type entry.
    ComponentRegistry::Register<StoryScene_Audio>("StoryScene_Audio");
    ComponentRegistry::Register<StoryScene_BookCurl>("StoryScene_BookCurl");
    ComponentRegistry::Register<StoryScene_Panels>("StoryScene_Panels");
    ComponentRegistry::Register<StoryStepMaster>("StoryStepMaster");
    ComponentRegistry::Register<SubsceneController>("SubsceneController");
    ComponentRegistry::Register<VoiceOver>("VoiceOver");
    // NavButtonUI does its own registration, which is why neither its type nor an operation of it
    // appears in the lists here.
    NavButtonUI::Register();
    // StepSequencerCore has no type entry in this function. Install is its only mention, so
    // dropping the call would still compile and leave its setup undone.
    StepSequencerCore::Install();
    RegisterStoryMethods();
    // A component of the event toolkit or the animation set belongs in one of these two functions,
    // so that its type stays listed near its operations.
    RegisterSceneEventComponents();
    RegisterSceneAnimationComponents();
}

// The operations scenes wire to their events (puzzles, page parts and buttons reach the story this way).
static void RegisterStoryMethods() {
    using engine::MethodRegistry;
    // The list is one && expression stored in a function-local static: C++ evaluates it on the
    // first call and skips it on later ones. Evaluation goes from top to bottom and ends at the
    // first false, so a failed entry for StoryStepMaster's EnableForward would leave out
    // everything else. Overloaded methods need a static_cast that names the parameter list, as
    // PlayAudio's PlayOverride shows. The final cast to void marks registered as used.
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
        MethodRegistry::Register<StoryMain>("CreateAudioChannels", &StoryMain::CreateAudioChannels) &&
        MethodRegistry::Register<PlayAudio>("PlayIfNotPlaying", &PlayAudio::PlayIfNotPlaying) &&
        MethodRegistry::Register<PlayAudio>("PlayOverride",
                                            static_cast<void (PlayAudio::*)(float)>(&PlayAudio::PlayOverride)) &&
        MethodRegistry::Register<PlayAudio>("PlayWithPitch", &PlayAudio::PlayWithPitch) &&
        MethodRegistry::Register<PlayAudio>("PlayAudioAndStop", &PlayAudio::PlayAudioAndStop) &&
        MethodRegistry::Register<PlayAudio>("KillDelayManually", &PlayAudio::KillDelayManually) &&
        MethodRegistry::Register<PlayAudio>("KillLocalDelayManually", &PlayAudio::KillLocalDelayManually) &&
        MethodRegistry::Register<PlayRandomAudio>("PlayRandom", &PlayRandomAudio::PlayRandom) &&
        MethodRegistry::Register<AudioClipSwitcher>("PlayAudio", &AudioClipSwitcher::PlayAudio) &&
        MethodRegistry::Register<AudioClipSwitcher>("SwitchAudioClip", &AudioClipSwitcher::SwitchAudioClip) &&
        MethodRegistry::Register<PanelAudioSources>("StopAll", &PanelAudioSources::StopAll) &&
        MethodRegistry::Register<LocalIntegrate_Listener>("Trigger", &LocalIntegrate_Listener::Trigger) &&
        MethodRegistry::Register<SceneLayerOrder>("ChangeLayer", &SceneLayerOrder::ChangeLayer) &&
        MethodRegistry::Register<StoryHintUI>("PlayHintAnimation", &StoryHintUI::PlayHintAnimation) &&
        MethodRegistry::Register<StoryCaptionUI>("ShowCaption", &StoryCaptionUI::ShowCaption) &&
        MethodRegistry::Register<StoryCaption>("Show", &StoryCaption::Show) &&
        MethodRegistry::Register<StoryCaption>("Hide", &StoryCaption::Hide) &&
        MethodRegistry::Register<StoryCaption>("NextCaption", &StoryCaption::NextCaption) &&
        MethodRegistry::Register<StoryCaption>("PreviousCaption", &StoryCaption::PreviousCaption) &&
        MethodRegistry::Register<PlayAnimationAndAudio>(
            "PlayIfNotPlaying",
            static_cast<void (PlayAnimationAndAudio::*)()>(&PlayAnimationAndAudio::PlayIfNotPlaying)) &&
        MethodRegistry::Register<PlayAnimationAndAudio>("PlayOverride", &PlayAnimationAndAudio::PlayOverride) &&
        MethodRegistry::Register<PlayAnimationAndAudio>("PlayRestartAnim", &PlayAnimationAndAudio::PlayRestartAnim) &&
        MethodRegistry::Register<PlayAnimationAndAudio>("PlayBlendAnim", &PlayAnimationAndAudio::PlayBlendAnim) &&
        MethodRegistry::Register<PlayAnimationAndAudio>("ChangeAnimationSpeed",
                                                        &PlayAnimationAndAudio::ChangeAnimationSpeed) &&
        MethodRegistry::Register<StoryCaptionUI>("HideCaption", &StoryCaptionUI::HideCaption) &&
        MethodRegistry::Register<EventsManager>("Stop2", &EventsManager::Stop2) &&
        MethodRegistry::Register<EventsManager>("KillDelayCoroutine", &EventsManager::KillDelayCoroutine) &&
        MethodRegistry::Register<OtherContentsScreen>("Replay", &OtherContentsScreen::Replay) &&
        MethodRegistry::Register<OtherContentsScreen>("Close", &OtherContentsScreen::Close) &&
        MethodRegistry::Register<StoryScene_Panels>("ReturnToMenu", &StoryScene::ReturnToMenu) &&
        MethodRegistry::Register<StoryScene_Panels>("ReturnToSynopsis", &StoryScene::ReturnToSynopsis) &&
        MethodRegistry::Register<StoryScene_Panels>("OnLeaveScene", &StoryScene::OnLeaveScene) &&
        MethodRegistry::Register<StoryScene_Audio>("ReturnToMenu", &StoryScene::ReturnToMenu) &&
        MethodRegistry::Register<StoryScene_Audio>("ReturnToSynopsis", &StoryScene::ReturnToSynopsis) &&
        MethodRegistry::Register<StoryScene_Audio>("OnLeaveScene", &StoryScene::OnLeaveScene) &&
        MethodRegistry::Register<StoryScene_BookCurl>("ReturnToMenu", &StoryScene::ReturnToMenu) &&
        MethodRegistry::Register<StoryScene_BookCurl>("ReturnToSynopsis", &StoryScene::ReturnToSynopsis) &&
        MethodRegistry::Register<StoryScene_BookCurl>("OnLeaveScene", &StoryScene::OnLeaveScene) &&
        MethodRegistry::Register<HomeButton>("ReturnToMenu", &HomeButton::ReturnToMenu) &&
        MethodRegistry::Register<BackButton>("ReturnToSynopsis", &BackButton::ReturnToSynopsis) &&
        MethodRegistry::Register<InGameScreen>("ReplayGames", &InGameScreen::ReplayGames) &&
        MethodRegistry::Register<InGameScreen>("ShowButtonForDev", &InGameScreen::ShowButtonForDev) &&
        MethodRegistry::Register<InGameScreen>("DisableAudioNarrationButton",
                                               &InGameScreen::DisableAudioNarrationButton) &&
        MethodRegistry::Register<InGameScreen>("InstantiateRecommendationPanel",
                                               &InGameScreen::InstantiateRecommendationPanel);
    (void)registered;
}
