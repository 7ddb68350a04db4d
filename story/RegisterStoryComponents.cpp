#include "story/RegisterStoryComponents.h"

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
#include "story/StoryMain.h"
#include "story/StoryScene_BookCurl.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"
#include "story/SubsceneController.h"
#include "story/VoiceOver.h"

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
    ComponentRegistry::Register<StoryMain>("StoryMain");
    ComponentRegistry::Register<StoryScene_BookCurl>("StoryScene_BookCurl");
    ComponentRegistry::Register<StoryScene_Panels>("StoryScene_Panels");
    ComponentRegistry::Register<StoryStepMaster>("StoryStepMaster");
    ComponentRegistry::Register<SubsceneController>("SubsceneController");
    ComponentRegistry::Register<VoiceOver>("VoiceOver");
    StepSequencerCore::Install();
}
