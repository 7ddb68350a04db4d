#pragma once
// DenTutorialManager: the den's first-visit hints, with a pointing hand and spoken hints: drag a toy from
// the strip into the room, then use the strip's arrow; and, while the train stands, hints at a box and at
// the handle. One per den scene (a ZQD::Singleton).
//
// What a caller must know:
// - Flags, per child, in the preference store under "<word>_<account e-mail>_<profile index>" (value 1 =
//   set): "IsFirstLaunch" (a toy was first dragged into the room), "DragToyOnScreen" (the first hint
//   started), "Disable" (the arrow's blinking hands started), "Enable" (the strip was shown with the
//   arrow: the tutorial is passed).
// - 1 s after the den starts: a child who never dragged a toy, has a draggable toy and has not passed
//   hears the welcome and gets the first hint 3 s later; anyone else hears an entry voice-over.
// - EnableSlider (the child shows the strip with the arrow) passes the tutorial: without a current
//   profile it only sets "Enable" and stops the hints; with one it also marks the profile, saves it, runs
//   the train's arrival check and turns the backgrounds button on.
// - The put-toy-on-train and the not-responding voice-overs play at most once per visit.
// - Main thread only; hints are routines and tweens owned by this component.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

enum class AnimationType { Move = 0, Scale = 1 };

class DenTutorialManager : public ZQD::Singleton<DenTutorialManager> {
public:
    static constexpr std::string_view kPlayDenTutorialMethod = "PlayDenTutorial";

    DenTutorialManager();

    engine::Ref<engine::GameObject> toysContent;
    engine::Ref<engine::GameObject> handParent;
    engine::Ref<engine::GameObject> hintOneTargetPosition;
    engine::Ref<engine::Button> sliderButton;
    engine::Ref<engine::GameObject> spawnedToys;
    engine::Ref<engine::GameObject> trainCell;
    engine::Ref<engine::GameObject> trainHandle;
    engine::Ref<engine::GameObject> handImage;
    engine::Ref<engine::GameObject> handClickOne;
    engine::Ref<engine::GameObject> handClickTwo;
    engine::Ref<engine::Button> backgroundsButton;
    engine::Ref<engine::GameObject> trainHandleHand;
    engine::Ref<engine::GameObject> handleParent;

    std::vector<engine::Ref<engine::GameObject>> ownedToys;
    bool isPutToyOnTrainSoundPlayed = false;
    bool hasPlayedUserNotRespondingSound = false;

    void Fields(engine::FieldVisitor& visitor) override;

    void PlayDenTutorial();
    void PlayDenHintOne_DragToyOnScreen();
    void PlayDenHintTwo_OpenAndCloseToysSlider();
    engine::Routine AnimateSliderHandImages(bool value);
    void KillFirstAnimation();
    void EnableSlider();
    engine::Routine OnClickSliderButton();
    void StartSliderClickRoutine();
    void StopSliderAnimation();
    void PlayTrainAnimation();
    void PlayTrainHandleAnimation();
    void PlayAnimation(engine::GameObject* parent, engine::GameObject* end, float duration, AnimationType type);
    void KillAnimation();
    void EnableAniamtion();
    void ChangeParent(engine::GameObject* object);
    void DisableTrainHandleAniamtion();
    std::vector<engine::Ref<engine::GameObject>>& GetOwnedToys();

    static std::string GetKey(std::string_view word);
    static bool IsFlagSet(std::string_view word);
    static bool IsTutorialCompleted() { return IsFlagSet("Enable"); }
    static void ResetAnchors(engine::GameObject* object);
    static void SetAnchors(engine::GameObject* object, float x, float y);

protected:
    void Start() override;
    void Update() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    engine::Routine TrainHints();
    engine::Routine HandleHints();
    engine::Routine FirstHintAfterWelcome();
    static void SetFlag(std::string_view word);
    static void Show(const engine::Ref<engine::GameObject>& object, bool shown);

    std::shared_ptr<engine::Tween> tweener;
    std::shared_ptr<engine::Coroutine> blink_;
    std::shared_ptr<engine::Coroutine> sliderClick_;
    std::shared_ptr<engine::Coroutine> trainHints_;
    std::shared_ptr<engine::Coroutine> handleHints_;
    bool wasHeld_ = false;
};
