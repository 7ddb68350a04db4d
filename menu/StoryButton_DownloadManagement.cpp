/*
 * Fills one row of the downloads page and passes its events on to that page. Initialise ties the
 * row to a story and a page, and can run again when the row is reused. Awake hooks up the tick
 * box, so a change goes through OnTogglePressed to the page, which can ask for the state with
 * IsTicked. OnClick deletes at once and then reports through the same page call.
 */
#include "menu/StoryButton_DownloadManagement.h"

#include "framework/AudioManager.h"
#include "menu/ManageDownloadsScreen.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"

namespace {
const bool registered = engine::MethodRegistry::Register<StoryButton_DownloadManagement>(
    "OnClick", &StoryButton_DownloadManagement::OnClick);
}  // namespace

void StoryButton_DownloadManagement::Fields(engine::FieldVisitor& visitor) {
    (void)registered;
    StoryButton::Fields(visitor);
    visitor.Field("storyNameText", storyNameText);
    visitor.Field("buttonSfx", buttonSfx);
    visitor.Field("toggle", toggle);
    visitor.Field("manageDownloadsScreen", manageDownloadsScreen);
}

void StoryButton_DownloadManagement::Awake() {
    if (engine::Toggle* tick = toggle.Get()) {
        const engine::Ref<StoryButton_DownloadManagement> self(this);
        // Added here and not in Initialise, which runs again on reuse and would add a further
        // listener each time. The new value is ignored because IsTicked reads it from the tick
        // box.
        tick->onValueChanged.AddListener([self](bool) {
            if (StoryButton_DownloadManagement* row = self.Get()) row->OnTogglePressed();
        });
    }
}

void StoryButton_DownloadManagement::Initialise(std::shared_ptr<Story> newStory, ManageDownloadsScreen* screen) {
    // newStory is moved from here, so the label below must read the member story.
    StoryButton::Initialise(std::move(newStory), "");
    manageDownloadsScreen = engine::Ref<ManageDownloadsScreen>(screen);
    if (engine::RichTextLabel* label = storyNameText.Get()) label->SetText(story ? story->catalogItem.displayName : "");
    transform()->SetLocalScale({1, 1, 1});
    // A row reused from an earlier visit or story starts unticked.
    if (engine::Toggle* tick = toggle.Get()) tick->SetIsOnWithoutNotify(false);
}

bool StoryButton_DownloadManagement::IsTicked() const {
    const engine::Toggle* tick = toggle.Get();
    return tick && tick->isOn();
}

void StoryButton_DownloadManagement::OnTogglePressed() {
    if (ManageDownloadsScreen* page = manageDownloadsScreen.Get()) page->OnTogglePressed();
}

void StoryButton_DownloadManagement::OnClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayClip(buttonSfx.Get());
    if (story) story->Delete();
    gameObject()->SetActive(false);
    // Comes last, so the page is told only after the delete call and the hiding of the row.
    if (ManageDownloadsScreen* page = manageDownloadsScreen.Get()) page->OnTogglePressed();
}
