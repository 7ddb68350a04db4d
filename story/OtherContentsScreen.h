#pragma once
// OtherContentsScreen: the end-of-content panel of the single-scene menu: Replay, Close, and up to three
// other stories to open, one from each group (Audio; Picture and Video; Interactive and Games).
//
// - Show(replay, close): shows the replay button and the panel (which fills itself when enabled), then
//   keeps the two actions until the next Show.
// - Enabled: the buttons are filled for the story manager's active story; the replay button stays only
//   when that story allows replay. Without a story manager no button is filled and replay stays hidden.
// - GetThreeRandomContents(story): one story per group, drawn uniformly from the group's stories that may
//   be offered (not the given story, CanShowStory true); a group with none contributes nothing, so the
//   panel never offers the running story or one the child's country or music setting rules out. The
//   picks are shuffled. Every draw comes from engine::Random, so a seeded run picks the same stories.
// - Replay(): clears the resume mark of the analytics, hides the panel, runs RequestReplay. End(): hides
//   it, runs RequestClose. Close(): End(), then the story unloads back to its synopsis.
// - A story button's OnComplete (it opened another story) ends the panel.
// - Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ScriptBehaviour.h"

class Story;
class StoryButton_Related;

class OtherContentsScreen : public engine::ScriptBehaviour {
public:
    OtherContentsScreen() { OptOutOfFrameCalls(); }

    std::vector<engine::Ref<StoryButton_Related>> ButtonsList;
    engine::Ref<engine::GameObject> ReplayButton;
    std::function<void()> RequestReplay;
    std::function<void()> RequestClose;

    void Show(std::function<void()> replay, std::function<void()> close);
    void Replay();
    void End();
    void Close();

    void SetOtherContents(const std::shared_ptr<Story>& story);
    static bool CanShowStory(const Story& story);
    static std::vector<std::shared_ptr<Story>> GetThreeRandomContents(const std::shared_ptr<Story>& story);

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void OnEnable() override;
};
