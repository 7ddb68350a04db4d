#include "story/RegisterStoryComponents.h"

#include "story/BookHint.h"
#include "story/InGameScreen.h"
#include "story/StoryScene_BookCurl.h"
#include "story/StoryScene_Panels.h"
#include "story/StoryStepMaster.h"
#include "platform/serial/ComponentRegistry.h"

void RegisterStoryComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BookHint>("BookHint");
    ComponentRegistry::Register<InGameScreen>("InGameScreen");
    ComponentRegistry::Register<StoryScene_BookCurl>("StoryScene_BookCurl");
    ComponentRegistry::Register<StoryScene_Panels>("StoryScene_Panels");
    ComponentRegistry::Register<StoryStepMaster>("StoryStepMaster");
}
