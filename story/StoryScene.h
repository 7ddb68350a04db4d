#pragma once
// StoryScene: the base of the content scenes' root shells (StoryScene_Panels, StoryScene_BookCurl).
//
// - Wakes: with the single-scene menu's story manager present, keeps the story its loaded notification
//   carries in `story` (unsubscribed when destroyed).
// - While enabled it follows scene loads (a load is passed to StoryManager::OnStoryLoad when there is a
//   story manager) and unloads (any unload stops counting and reports "book_duration" with the counted
//   seconds, then resets the count).
// - First frame: turns the screen to landscape-left (keeping it awake) unless it is already, starts
//   counting reading time and switches multi-touch off. Every frame while reading: adds the frame time.
// - OnLeaveScene plays the click sound (when there is a click-sound player); ReturnToMenu / ReturnToSynopsis
//   also unload the story through the story manager, back to the menu or the synopsis page; without story
//   manager or app manager (the catalog front end) only the sound plays. A way out asked for while the story
//   is already unloading is ignored (a second unload would take the menu's own scene with it).
// - The device back key inside a story of the single-scene menu leaves it for its synopsis page, as the
//   overlay's back button does.
// - ReportBookEndOnce: "book_end" for the story in "CurrentStoryName"/"CurrentStoryType", once per
//   "Started_" + name flag.
// - Main thread only.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScriptBehaviour.h"

class Story;

class StoryScene : public engine::ScriptBehaviour {
public:
    engine::Ref<engine::AudioClip> generalButtonSfx;
    float currentStoryDuration = 0.0f;
    bool isReadingStory = false;
    std::shared_ptr<Story> story;

    void ReturnToMenu();
    void ReturnToSynopsis();
    // The single-scene menu's way back to the story's synopsis page (the story scene unloads first);
    // nothing without the story menu's managers.
    static void UnloadToSynopsis();
    // The same, back to the stories page.
    static void UnloadToMenu();
    void OnLeaveScene();

    static void ReportBookEndOnce();

    void Fields(engine::FieldVisitor& visitor) override;

protected:
    StoryScene() = default;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSceneUnloaded(engine::Scene scene);
};
