#pragma once
// DenManager: the controller of the den scene ("MyDen"): toy data, the toy-donation train and its handle,
// donation, the background choice and the way out. One per den scene (a ZQD::Singleton).
//
// What a caller must know:
// - The train comes (TrainManager, 0.5 s after the den starts and whenever the child shows the strip with
//   its arrow) when the current profile's free non-donated toys plus its collected toys reach
//   "min_toys_for_train_arrival", its last departure lies "train_cool_down_time" hours back or more, and
//   it passed the den tutorial. Hours are counted on the engine clock's wall time from 2023-09-01 00:00
//   UTC, so a virtual clock moves the cool-down. At most one arrival per visit.
// - Train states: absent -> arriving (9 s) -> standing -> first pull (horn twice) -> standing -> second
//   pull (departure, 8 s) -> gone for the visit. Later pulls do nothing. From the arrival until the handle
//   panel went down after the departure the strip arrow and the backgrounds button are off
//   (ToysDragManager::SliderButtonState).
// - Donation (DestroyTrainAndToys, the frame after the departure starts) takes each boxed toy out of the
//   collected toys, the room layout and the strip, adds it to the donated toys and saves the profile.
// - Home and Back stop the train's three sounds and load "HomeScene" or the profile screen with the scene
//   loader directly (no navigator entry). The Back button's "ProfileScene" is the profile screen the
//   reward cards open as "profileScene": both are the one document SceneSwitcher::ProfileScene.
// - Scene references may be missing (a reduced scene in tests): what needs them is skipped.
// - Main thread only; the sequences are routines, delayed calls and tweens owned by this component.
#include <memory>
#include <string>
#include <vector>

#include "framework/ZqdSingleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefField.h"
#include "platform/engine/ResetRegistry.h"
#include "platform/engine/Routine.h"
#include "platform/render/Sprite.h"
#include "platform/store/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/ToyData.h"

class DenManager : public ZQD::Singleton<DenManager> {
public:
    // Hours are counted from this instant (2023-09-01 00:00 UTC), in Unix seconds.
    static constexpr double kHoursEpochUnixSeconds = 1693526400.0;
    static constexpr std::string_view kTrainManagerMethod = "TrainManager";
    static constexpr std::string_view kTrainArrivalMethod = "PlayTrainArrivalSound";

    // No argument: open the toy strip.
    static inline engine::Event<> UnHideScroll;
    // A background item was tapped.
    static inline engine::Event<int> BackgroundIndex;

    DenManager();

    engine::Ref<ToyData> toyData;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Image> mainBackground;
    engine::Ref<engine::GameObject> emptyParent;
    engine::Ref<engine::GameObject> canvas;
    engine::Color buttonDisableColor{0.78f, 0.78f, 0.78f, 0.5f};
    engine::Ref<engine::GameObject> backgroundDataManager;
    engine::Ref<engine::GameObject> bgContent;
    engine::Ref<engine::GameObject> popUpParent;
    engine::Ref<engine::Image> frontbackground;
    engine::Ref<engine::GameObject> backgroundPopup;
    engine::Ref<engine::Button> handle;
    engine::Ref<engine::GameObject> train;
    engine::Ref<engine::Image> Bg;
    engine::Ref<engine::Sprite> trainStartBG;
    std::vector<engine::Ref<engine::GameObject>> trainCells;
    engine::Ref<engine::GameObject> destroyPoint;
    engine::Ref<engine::Button> home;
    engine::Ref<engine::Button> back;

    bool isTrainStoped = false;
    int trainHandleClickCounter = 0;

    void Fields(engine::FieldVisitor& visitor) override;

    // ---- the train ----
    void TrainManager();
    bool ShouldTrainArrive() const;
    bool HasTrainCooledDown() const;
    static float GetCurrentTimeInHours();
    void SaveTrainLastLeaveTime();
    void OnTrainHandlePressed();
    void DestroyTrainAndToys();
    bool IsObjectSpawnedOnScreen(int index) const;
    bool IsAnyToyOnTrain() const { return GetLoadedToysCountFromTrain() > 0; }
    int GetLoadedToysCountFromTrain() const;
    bool IsTrainStops() const { return isTrainStoped; }
    bool IsTrainAnimationAble() const { return isTrainStoped && HasTrainCooledDown(); }
    void DisableTrainHandle(bool interactable);
    void EnableDisableTrainHandle(bool interactable);
    bool trainArrived() const { return trainArrived_; }

    // Clears the two static events.
    static void ResetForTests() {
        UnHideScroll.Clear();
        BackgroundIndex.Clear();
    }

    // ---- the strip and the room ----
    void UpdateContentObjectAppearance(int index, bool visible, engine::GameObject* toy);
    void ShowLockedPopup(const std::string& title, const std::string& message, int target, int progress);
    engine::GameObject* GetSpawnedObjectParent() const { return emptyParent.Get(); }
    void SetToyParent(engine::GameObject* toy, bool worldPositionStays);
    int GetToysListSize() const { return toyData.Get() ? toyData.Get()->GetToysListSize() : 0; }
    int GetBackgroundsList() const { return toyData.Get() ? toyData.Get()->GetDenBackgroundsListSize() : 0; }

    // ---- backgrounds ----
    void InstantiateAllBackgrounds();
    void SetBackground(int index, bool start);
    void HandleBAckgroundChangingAnim(int index, bool isFree);
    int GetBackgroundIndex() const;
    bool IsBackgroundUsable(int index) const;

    // ---- sounds and the way out ----
    void OnClickHomeButton();
    void OnClickBackButton();
    void PlayTrainSound();
    void PlayTrainArrivalSound();
    void VibratePhone();
    void TurnOffAllSounds();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void TrainMovement();
    void OnTrainStopped();
    void Depart();
    engine::Routine RaiseHandlePanel();
    engine::Routine LowerHandlePanel();
    engine::Routine FirstPull();
    void FadeBackground(int index);
    void SetBackgroundItemsInteractable(bool interactable);
    void PlayTrainChildSound(int child);
    engine::GameObject* HandlePanelChild(int child) const;
    engine::Transform* HandlePanel() const;
    static void SetSliderButtonState(bool enabled);

    bool trainArrived_ = false;
    engine::Event<int, bool, engine::GameObject*>::Token appearanceToken_ = 0;
};

inline const engine::ResetRegistration registerDenManagerReset{engine::ResetStage::AppManagers, "DenManager",
                                                               &DenManager::ResetForTests};
