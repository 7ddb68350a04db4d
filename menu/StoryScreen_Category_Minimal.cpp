/*
 * Registers OnClickMore by name at static initialisation, fills and shows the row in Start from
 * the category set beforehand, and passes that category on when clicked.
 */
#include "menu/StoryScreen_Category_Minimal.h"

#include "menu/ScreenManager.h"
#include "platform/engine/MethodRegistry.h"

namespace {
const bool registered = engine::MethodRegistry::Register<StoryScreen_Category_Minimal>(
    "OnClickMore", &StoryScreen_Category_Minimal::OnClickMore);
}  // namespace

void StoryScreen_Category_Minimal::Start() {
    (void)registered;
    PopulateStories();
    Show();
}

void StoryScreen_Category_Minimal::OnClickMore() {
    if (ScreenManager* router = ScreenManager::Instance()) router->ShowStoryScreen(category());
}
