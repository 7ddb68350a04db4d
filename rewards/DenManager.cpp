/*
 * Runs the den room: the donation train, the toy strip's items and the choice of background. Start
 * fills the background list and half a second later checks whether a train is due; if so, timed
 * calls bring it in, with the handle locked until it stands. The first pull of the handle plays
 * sounds and shows a hint, the second sends the train off. A frame later the loaded toys move from
 * the profile's owned list to its donated list, and the saved departure time starts the next
 * cool-down.
 */
#include "rewards/DenManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "backend/PlayerDataManager.h"
#include "backend/PlayerProfile.h"
#include "backend/TitleDataManager.h"
#include "framework/SceneSwitcher.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Handheld.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "rewards/BackgroundDataManager.h"
#include "rewards/DenDataManager.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/DenInteractiveVOsManager.h"
#include "rewards/DenTutorialManager.h"
#include "rewards/MyDenSoundManager.h"
#include "rewards/OverlapCheck.h"
#include "rewards/ScrollIndexManager.h"
#include "rewards/ToyIndexHandler.h"
#include "rewards/ToysDragManager.h"
#include "rewards/UnlockBackgroundsPopUp.h"

namespace {

// Invoke finds its target by name, so both methods must be registered before the first Invoke. The
// static makes this happen once, however many managers are constructed.
void RegisterDelayedCalls() {
    static const bool registered =
        engine::MethodRegistry::Register<DenManager>(DenManager::kTrainManagerMethod, &DenManager::TrainManager) &&
        engine::MethodRegistry::Register<DenManager>(DenManager::kTrainArrivalMethod,
                                                     &DenManager::PlayTrainArrivalSound);
    (void)registered;
}

constexpr float kArrivalDelaySeconds = 2.0f;
constexpr float kArrivalSeconds = 9.0f;
constexpr float kLeavingSeconds = 8.0f;
// Added to the handle's x position to get the point where the train stops.
constexpr float kStopOffsetX = 230.0f;

// Returns -1 for a null object or one without a ToyIndexHandler, so callers can test any child
// without checking it first.
int IndexOf(engine::GameObject* toy) {
    const ToyIndexHandler* handler = toy ? toy->GetComponent<ToyIndexHandler>() : nullptr;
    return handler ? handler->Index : -1;
}

// A box holds a toy when it has a child past its placeholder.
engine::GameObject* LoadedToy(engine::GameObject* box) {
    // Child 0 is the placeholder, so a loaded box has at least two children and the toy is child
    // 1. Further children are not looked at.
    if (!box || box->transform()->childCount() < 2) return nullptr;
    return box->transform()->GetChild(1)->gameObject();
}

}  // namespace

DenManager::DenManager() {
    RegisterDelayedCalls();
    OptOutOfFrameCalls();
}

void DenManager::Fields(engine::FieldVisitor& visitor) {
    ZQD::Singleton<DenManager>::Fields(visitor);
    visitor.Field("toyData", toyData);
    visitor.Field("content", content);
    visitor.Field("mainBackground", mainBackground);
    visitor.Field("emptyParent", emptyParent);
    visitor.Field("canvas", canvas);
    visitor.Field("buttonDisableColor", buttonDisableColor);
    visitor.Field("backgroundDataManager", backgroundDataManager);
    visitor.Field("bgContent", bgContent);
    visitor.Field("popUpParent", popUpParent);
    visitor.Field("frontbackground", frontbackground);
    visitor.Field("backgroundPopup", backgroundPopup);
    visitor.Field("handle", handle);
    visitor.Field("train", train);
    visitor.Field("Bg", Bg);
    engine::SpriteRefAccess::Visit(visitor, "trainStartBG", trainStartBG);
    visitor.Field("trainCells", trainCells);
    visitor.Field("destroyPoint", destroyPoint);
    visitor.Field("home", home);
    visitor.Field("back", back);
}

// ---- life cycle ----

void DenManager::Awake() {
    ZQD::Singleton<DenManager>::Awake();
    // The callbacks below hold this Ref instead of a bare this and test it when they run, so a
    // call that comes after the manager is gone does nothing.
    engine::Ref<DenManager> self(this);
    // This event is static and outlives the scene's manager; the token is kept so that OnDestroy
    // can take the listener off again.
    appearanceToken_ =
        ToysDragManager::UpdateObjectAppearance.Add([self](int index, bool visible, engine::GameObject* toy) {
            if (DenManager* alive = self.Get()) alive->UpdateContentObjectAppearance(index, visible, toy);
        });
    if (engine::Button* button = handle.Get())
        button->onClick.AddListener([self] {
            if (DenManager* alive = self.Get()) alive->OnTrainHandlePressed();
        });
    if (engine::Button* button = home.Get())
        button->onClick.AddListener([self] {
            if (DenManager* alive = self.Get()) alive->OnClickHomeButton();
        });
    if (engine::Button* button = back.Get())
        button->onClick.AddListener([self] {
            if (DenManager* alive = self.Get()) alive->OnClickBackButton();
        });
}

void DenManager::OnEnable() {
    // Shows the child's saved background. The true flag skips the locked popup and the tap sound,
    // which belong to a choice made by hand.
    if (PlayerProfile* profile = PlayerDataManager::CurrentProfile().get())
        SetBackground(profile->denBackgroundIndex, true);
}

void DenManager::Start() {
    engine::Input::SetMultiTouchEnabled(false);
    InstantiateAllBackgrounds();
    Invoke(kTrainManagerMethod, 0.5f);
}

void DenManager::OnDestroy() {
    ToysDragManager::UpdateObjectAppearance.Remove(appearanceToken_);
    // Drops a train check or arrival that is still waiting for its delay.
    CancelInvoke();
    ZQD::Singleton<DenManager>::OnDestroy();
}

// ---- the arrival rule ----

float DenManager::GetCurrentTimeInHours() {
    // Works in double until the last step: present Unix seconds in a float would be rounded to
    // steps of 128 seconds. The clock is UTC, so changing the device's time zone does not shorten
    // the cool-down.
    const double seconds = static_cast<double>(engine::ActiveClock().UtcUnixMicros()) / 1e6 - kHoursEpochUnixSeconds;
    return static_cast<float>(seconds / 3600.0);
}

bool DenManager::HasTrainCooledDown() const {
    const PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    if (!profile) return false;
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    // The default of 336 hours is 14 days. A train that left at hour 1000 can come again from hour
    // 1336 on. The stored time is on the scale of GetCurrentTimeInHours, so both must use the same
    // epoch.
    const int coolDownHours = titleData ? titleData->TrainCoolDownTime() : 336;
    return GetCurrentTimeInHours() - profile->trainLastLeaveTimeHours >= static_cast<float>(coolDownHours);
}

bool DenManager::ShouldTrainArrive() const {
    PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    if (!profile) return false;
    const std::vector<int>* owned = profile->GetCollectedRewards("Toy");
    // Free toys that were not donated count together with the earned ones: with the default of 6,
    // two free and four earned toys are enough. A profile without a toy list adds 0.
    const int count = ScrollIndexManager::GetFreeNonDonatedToys(toyData.Get(), profile) +
                      (owned ? static_cast<int>(owned->size()) : 0);
    const TitleDataManager* titleData = TitleDataManager::SharedManager();
    const int needed = titleData ? titleData->MinToysForTrainArrival() : 6;
    return count >= needed && HasTrainCooledDown() && profile->hasPassedDenTutorial;
}

void DenManager::TrainManager() {
    // trainArrived_ is not cleared again by these methods, so one manager brings at most one
    // train, however often this is called.
    if (trainArrived_ || !ShouldTrainArrive()) return;
    trainArrived_ = true;
    engine::Debug::Log("DenManager: the donation train is coming");
    // Despite its name the method sets the state it is given: false locks the handle.
    // OnTrainStopped unlocks it.
    DisableTrainHandle(false);
    Invoke(kTrainArrivalMethod, kArrivalDelaySeconds);
    // Runs beside the arrival call. Counted from here, the train starts at 2 seconds and stands at
    // 11, while the handle panel rises from 7 to 7.5, so the handle is in view before it can be
    // pulled.
    StartCoroutine(RaiseHandlePanel());
}

engine::Routine DenManager::RaiseHandlePanel() {
    co_await engine::WaitForSeconds(7.0f);
    if (engine::Transform* panel = HandlePanel())
        engine::DOLocalMoveY(panel, 43.0f, 0.5f)->SetEase(engine::Ease::OutBack);
    if (engine::GameObject* shown = HandlePanelChild(1)) shown->SetActive(true);
}

void DenManager::PlayTrainArrivalSound() {
    VibratePhone();
    // Comes before PlayTrainSound because it activates the train object, and the sound's source
    // sits on a child of that object.
    TrainMovement();
    PlayTrainSound();
}

void DenManager::TrainMovement() {
    if (MyDenSoundManager* sounds = MyDenSoundManager::Instance()) sounds->PlayTrainArrivalSound();
    UnHideScroll.Invoke();
    // Stays off for the whole visit; LowerHandlePanel turns it on again after the departure.
    SetSliderButtonState(false);
    engine::GameObject* trainObject = train.Get();
    if (!trainObject) {
        // Without a train object there is no tween to wait for, so the stop is reported at once
        // and the handle still becomes usable.
        OnTrainStopped();
        return;
    }
    trainObject->SetActive(true);
    // A handle at x = 100 gives a stop at 330; with no handle the train stops at 230.
    const float stopX = (handle.Get() ? handle.Get()->transform()->position().x : 0.0f) + kStopOffsetX;
    engine::Ref<DenManager> self(this);
    engine::DOMoveX(trainObject->transform(), stopX, kArrivalSeconds)->OnComplete([self] {
        if (DenManager* alive = self.Get()) alive->OnTrainStopped();
    });
}

void DenManager::OnTrainStopped() {
    DisableTrainHandle(true);
    isTrainStoped = true;
    engine::Debug::Log("DenManager: the donation train stands at the den");
    if (DenTutorialManager* tutorial = DenTutorialManager::Instance()) tutorial->PlayTrainAnimation();
}

// ---- the handle ----

void DenManager::OnTrainHandlePressed() {
    // Goes on counting past 2, so a third or later press does nothing and the train cannot depart
    // twice.
    ++trainHandleClickCounter;
    if (trainHandleClickCounter == 1) {
        StartCoroutine(FirstPull());
    } else if (trainHandleClickCounter == 2) {
        Depart();
    }
}

// Locks the handle for about four seconds while the first pull is played out: the pull sound
// twice, two seconds apart, and the hint once the handle has turned.
engine::Routine DenManager::FirstPull() {
    DisableTrainHandle(false);
    if (engine::Button* button = handle.Get()) {
        engine::Ref<DenManager> self(this);
        engine::DORotate(button->transform(), {0, 0, 0}, 0.4f)->OnComplete([self] {
            if (DenManager* alive = self.Get())
                if (engine::GameObject* hint = alive->HandlePanelChild(2)) hint->SetActive(true);
        });
    }
    PlayTrainChildSound(0);
    co_await engine::WaitForSeconds(2.0f);
    PlayTrainChildSound(0);
    co_await engine::WaitForSeconds(2.0f);
    // If something unlocked the handle early and the second pull has already happened, the counter
    // is 2 and the handle must not be opened again by this older routine.
    if (trainHandleClickCounter == 1) DisableTrainHandle(true);
}

void DenManager::Depart() {
    if (DenTutorialManager* tutorial = DenTutorialManager::Instance()) tutorial->DisableTrainHandleAniamtion();
    if (engine::GameObject* trainObject = train.Get())
        if (engine::Image* picture = trainObject->GetComponent<engine::Image>()) picture->SetRaycastTarget(false);
    if (engine::GameObject* hint = HandlePanelChild(2)) hint->SetActive(false);
    isTrainStoped = false;
    // The loaded toys lose their tag at the moment of departure, and their boxes lose the
    // OverlapCheck once the handle has turned.
    for (const auto& cell : trainCells)
        if (engine::GameObject* toy = LoadedToy(cell.Get())) toy->SetTag("Untagged");
    engine::Ref<DenManager> self(this);
    if (engine::Button* button = handle.Get()) {
        // The handle is locked only when this turn ends, 0.4 seconds later. Presses in between
        // just raise the counter.
        engine::DORotate(button->transform(), {0, 0, 70}, 0.4f)->OnComplete([self] {
            DenManager* alive = self.Get();
            if (!alive) return;
            alive->DisableTrainHandle(false);
            for (const auto& cell : alive->trainCells)
                if (engine::GameObject* box = cell.Get())
                    if (OverlapCheck* overlap = box->GetComponent<OverlapCheck>()) engine::Object::Destroy(overlap);
        });
    }
    if (engine::Image* panel = Bg.Get()) panel->SetSprite(trainStartBG.Get());
    if (engine::GameObject* shown = HandlePanelChild(0)) shown->SetActive(true);
    PlayTrainChildSound(2);
    if (engine::GameObject* trainObject = train.Get()) {
        // Without a destroyPoint the train drives to x = 0.
        const float endX = destroyPoint.Get() ? destroyPoint.Get()->transform()->position().x : 0.0f;
        engine::DOMoveX(trainObject->transform(), endX, kLeavingSeconds);
    }
    // Taken now, while the cells still show what the train leaves with; the donation itself runs a
    // frame later.
    const bool leavesEmpty = !IsAnyToyOnTrain();
    // The Ref is passed as a parameter, not captured. A coroutine copies its parameters into its
    // own frame, while captures live in the lambda object, which is gone after this statement,
    // before the routine resumes.
    StartCoroutine([](engine::Ref<DenManager> den) -> engine::Routine {
        co_await engine::NextFrame{};
        if (DenManager* alive = den.Get()) alive->DestroyTrainAndToys();
    }(self));
    StartCoroutine(LowerHandlePanel());
    // Saved as the train sets off, not when it is out of sight, so leaving the den during the
    // drive does not lose the cool-down.
    SaveTrainLastLeaveTime();
    if (leavesEmpty)
        if (MyDenSoundManager* sounds = MyDenSoundManager::Instance()) sounds->PlayTrainLeavesEmptySound();
}

// Waits three seconds, slides the panel out for one second and only then removes the handle's
// parent object. The second wait equals the tween's length; a shorter one would cut the slide off.
// Without a panel that wait is skipped and the clean-up still runs.
engine::Routine DenManager::LowerHandlePanel() {
    co_await engine::WaitForSeconds(3.0f);
    engine::Transform* panel = HandlePanel();
    if (panel) {
        auto tween = engine::DOLocalMoveY(panel, -300.0f, 1.0f)->SetEase(engine::Ease::InBack);
        co_await engine::WaitForSeconds(1.0f);
    }
    if (engine::GameObject* shown = HandlePanelChild(1)) shown->SetActive(false);
    if (engine::Button* button = handle.Get())
        if (engine::Transform* parent = button->transform()->parent()) engine::Object::Destroy(parent->gameObject());
    SetSliderButtonState(true);
}

void DenManager::SaveTrainLastLeaveTime() {
    PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    if (!profile) return;
    // HasTrainCooledDown measures from this value.
    profile->trainLastLeaveTimeHours = GetCurrentTimeInHours();
    PlayerDataManager::SetCurrentPlayerProfileData();
}

// ---- donation ----

void DenManager::DestroyTrainAndToys() {
    // Despite the method's name, the train object and the toys in its cells are not destroyed
    // here. It books the loaded toys as donated in the profile and removes their hidden items from
    // the strip.
    std::vector<int> donated;
    for (const auto& cell : trainCells) {
        const int index = IndexOf(LoadedToy(cell.Get()));
        // A loaded object without a toy index gives -1 and is not donated.
        if (index >= 0) donated.push_back(index);
    }
    PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    if (profile && !donated.empty()) {
        if (!profile->collectedRewards) profile->collectedRewards.emplace();
        // A profile stored with no donation list would lose the donation silently: start one.
        if (!profile->collectedRewards->donatedToys) profile->collectedRewards->donatedToys.emplace();
        for (int index : donated) {
            // A free toy need not be on the owned list; the erase then changes nothing and the toy
            // is still recorded as donated.
            if (auto& toys = profile->collectedRewards->toys) std::erase(*toys, index);
            // Takes the toy out of the saved room layout too, so the layout does not keep a place
            // for a toy that was given away.
            if (DenDataManager* layout = DenDataManager::Instance()) layout->RemoveObjectFromJson(index);
            profile->AddToDonatedToys(index);
        }
        PlayerDataManager::SetCurrentPlayerProfileData();
    }
    if (engine::GameObject* strip = content.Get()) {
        // Keeps the search below inside the list: with two toys donated only two are compared, and
        // never more than three.
        const std::size_t firstThree = std::min<std::size_t>(donated.size(), 3);
        for (int i = 0; i < strip->transform()->childCount(); ++i) {
            engine::GameObject* item = strip->transform()->GetChild(i)->gameObject();
            // A toy taken off the strip leaves a hidden item behind, so only inactive items can
            // belong to a loaded toy.
            if (item->activeSelf()) continue;
            const int index = IndexOf(item);
            if (std::find(donated.begin(), donated.begin() + static_cast<std::ptrdiff_t>(firstThree), index) !=
                donated.begin() + static_cast<std::ptrdiff_t>(firstThree))
                engine::Object::Destroy(item);
        }
    }
    engine::Debug::Log(fmt::format("Donated Toys= {}", donated.size()));
}

bool DenManager::IsObjectSpawnedOnScreen(int index) const {
    // A toy can be in three places: placed in the room in this visit, restored under the strip
    // manager's onScreenParent, or loaded on the train. The index must be 0 or more, since -1
    // would match any child without a ToyIndexHandler.
    if (engine::GameObject* room = emptyParent.Get())
        for (int i = 0; i < room->transform()->childCount(); ++i)
            if (IndexOf(room->transform()->GetChild(i)->gameObject()) == index) return true;
    if (ScrollIndexManager* strip = ScrollIndexManager::Instance())
        if (engine::GameObject* restored = strip->onScreenParent.Get())
            for (int i = 0; i < restored->transform()->childCount(); ++i)
                if (IndexOf(restored->transform()->GetChild(i)->gameObject()) == index) return true;
    for (const auto& cell : trainCells)
        if (IndexOf(LoadedToy(cell.Get())) == index) return true;
    return false;
}

int DenManager::GetLoadedToysCountFromTrain() const {
    int count = 0;
    // Counts whatever sits in a box, with or without a toy index, so this can exceed the number of
    // toys donated.
    for (const auto& cell : trainCells) count += LoadedToy(cell.Get()) ? 1 : 0;
    return count;
}

void DenManager::DisableTrainHandle(bool interactable) {
    if (engine::Button* button = handle.Get()) button->SetInteractable(interactable);
}

void DenManager::EnableDisableTrainHandle(bool interactable) { DisableTrainHandle(interactable); }

// ---- the strip and the room ----

void DenManager::UpdateContentObjectAppearance(int index, bool visible, engine::GameObject* toy) {
    // Keeps the strip in step with a dragged toy. With visible false the toy has left the strip
    // and its item is hidden. With visible true it has come back: the item is shown again at the
    // front, the saved place is dropped and the toy object from the room is destroyed.
    engine::GameObject* strip = content.Get();
    if (strip) {
        for (int i = 0; i < strip->transform()->childCount(); ++i) {
            engine::GameObject* item = strip->transform()->GetChild(i)->gameObject();
            if (IndexOf(item) != index) continue;
            item->SetActive(visible);
            if (visible) item->transform()->SetAsFirstSibling();
            break;
        }
    }
    // A toy that leaves the strip still needs its object and its layout entry, so the clean-up is
    // for the way back only.
    if (!visible) return;
    if (DenDataManager* layout = DenDataManager::Instance()) layout->RemoveObjectFromJson(index);
    if (toy) engine::Object::Destroy(toy);
}

void DenManager::ShowLockedPopup(const std::string& title, const std::string& message, int target, int progress) {
    const PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    // Until the tutorial is passed, tapping a locked item opens nothing.
    if (!profile || !profile->hasPassedDenTutorial || !backgroundPopup.Get()) return;
    engine::GameObject* created =
        engine::Instantiate(backgroundPopup.Get(), popUpParent.Get() ? popUpParent.Get()->transform() : nullptr, false);
    created->SetActive(true);
    if (UnlockBackgroundsPopUp* popup = created->GetComponent<UnlockBackgroundsPopUp>())
        popup->SetData(title, message, target, progress);
}

void DenManager::SetToyParent(engine::GameObject* toy, bool worldPositionStays) {
    if (toy && mainBackground.Get()) toy->transform()->SetParent(mainBackground.Get()->transform(), worldPositionStays);
}

// ---- backgrounds ----

bool DenManager::IsBackgroundUsable(int index) const {
    // Usable means free for everyone or owned by the current profile. Without toy data only owned
    // backgrounds count.
    return (toyData.Get() && toyData.Get()->IsBackgroundFree(index)) || DenFeatureUnlocking::IsBackgroundExists(index);
}

void DenManager::InstantiateAllBackgrounds() {
    ToyData* toys = toyData.Get();
    engine::GameObject* itemTemplate = backgroundDataManager.Get();
    engine::GameObject* list = bgContent.Get();
    if (!toys || !itemTemplate || !list) return;
    for (int i = 0; i < toys->GetDenBackgroundsListSize(); ++i) {
        const DenBackgroundsData& background = toys->denBackgroundsData[i];
        engine::GameObject* created = engine::Instantiate(itemTemplate, list->transform(), false);
        created->SetActive(true);
        if (BackgroundDataManager* item = created->GetComponent<BackgroundDataManager>()) {
            // The position in the toy data list is the background's identity: it is what the
            // profile stores and what background rewards name. Reordering that list would change
            // the picture behind saved choices and rewards.
            item->BackgroundIndex = i;
            const bool usable = IsBackgroundUsable(i);
            // A locked background is drawn at 0.3 opacity and flagged as locked; a usable one is
            // drawn in full.
            item->SetBackgroundIconDataOnScroll(background.iconBackground.Get(), background.orignalBackground.Get(),
                                                usable ? 1.0f : 0.3f, !usable);
        }
    }
}

void DenManager::SetBackground(int index, bool start) {
    ToyData* toys = toyData.Get();
    const bool isFree = toys && toys->IsBackgroundFree(index);
    if (start) {
        // No usability check on this path; HandleBAckgroundChangingAnim makes it and quietly
        // leaves the room as it is if the saved background is not owned.
        HandleBAckgroundChangingAnim(index, isFree);
        return;
    }
    if (!IsBackgroundUsable(index)) {
        if (engine::GameObject* popupTemplate = backgroundPopup.Get()) {
            engine::GameObject* created =
                engine::Instantiate(popupTemplate, popUpParent.Get() ? popUpParent.Get()->transform() : nullptr, false);
            created->SetActive(true);
        }
        return;
    }
    HandleBAckgroundChangingAnim(index, isFree);
    DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::TapOnUnlockedToyBackground);
}

void DenManager::HandleBAckgroundChangingAnim(int index, bool isFree) {
    if (!isFree && !DenFeatureUnlocking::IsBackgroundExists(index)) return;
    ToyData* toys = toyData.Get();
    // Both exits must come before the list is locked below, because only FadeBackground unlocks it
    // again.
    if (!toys || !toys->GetBackgroundsData(index)) return;
    SetBackgroundItemsInteractable(false);
    // The front image shows the new picture at once and covers the change while the main image
    // fades out behind the scenes.
    if (engine::Image* front = frontbackground.Get()) {
        front->SetSprite(toys->GetBackgroundSprite(index));
        front->gameObject()->SetActive(true);
    }
    FadeBackground(index);
    if (PlayerProfile* profile = PlayerDataManager::CurrentProfile().get()) {
        // Restoring the saved background in OnEnable changes nothing, so it causes no save.
        if (profile->denBackgroundIndex != index) {
            profile->denBackgroundIndex = index;
            PlayerDataManager::SetCurrentPlayerProfileData();
        }
    }
}

void DenManager::FadeBackground(int index) {
    engine::Image* room = mainBackground.Get();
    if (!room) {
        // With no image to fade there is no completion callback, so the list has to be unlocked
        // here.
        SetBackgroundItemsInteractable(true);
        return;
    }
    engine::Ref<DenManager> self(this);
    engine::DOFade(room, 0.0f, 0.2f)->OnComplete([self, index] {
        DenManager* alive = self.Get();
        if (!alive) return;
        engine::Image* picture = alive->mainBackground.Get();
        if (picture && alive->toyData.Get()) {
            // The sprite is swapped while the image is fully transparent, then its alpha goes back
            // to 1, and only after that is the front image hidden, so the room is not blank in
            // between.
            picture->SetSprite(alive->toyData.Get()->GetBackgroundSprite(index));
            engine::Color color = picture->color();
            color.a = 1.0f;
            picture->SetColor(color);
        }
        if (engine::Image* front = alive->frontbackground.Get()) front->gameObject()->SetActive(false);
        alive->SetBackgroundItemsInteractable(true);
    });
}

void DenManager::SetBackgroundItemsInteractable(bool interactable) {
    engine::GameObject* list = bgContent.Get();
    if (!list) return;
    for (int i = 0; i < list->transform()->childCount(); ++i) {
        engine::Transform* item = list->transform()->GetChild(i);
        // Child 0 of an item carries the button that is locked during a change. Unlocking also
        // enables a button on the item itself, which locking leaves alone.
        if (!interactable && item->childCount() > 0)
            if (engine::Button* frame = item->GetChild(0)->gameObject()->GetComponent<engine::Button>()) {
                // This is a copy of the button's colours, so it takes effect only through
                // SetColors.
                engine::ColorBlock colors = frame->colors();
                colors.disabledColor = buttonDisableColor;
                frame->SetColors(colors);
                frame->SetInteractable(false);
            }
        if (interactable) {
            if (item->childCount() > 0)
                if (engine::Button* frame = item->GetChild(0)->gameObject()->GetComponent<engine::Button>())
                    frame->SetInteractable(true);
            if (engine::Button* own = item->gameObject()->GetComponent<engine::Button>()) own->SetInteractable(true);
        }
    }
}

int DenManager::GetBackgroundIndex() const {
    const PlayerProfile* profile = PlayerDataManager::CurrentProfile().get();
    return profile ? profile->denBackgroundIndex : 0;
}

// ---- sounds and the way out ----

void DenManager::PlayTrainChildSound(int child) {
    // The child number picks the sound: 0 for a pull of the handle, 1 for the arrival, 2 for the
    // departure. A train with fewer children stays silent.
    engine::GameObject* trainObject = train.Get();
    if (!trainObject || trainObject->transform()->childCount() <= child) return;
    if (auto* source = trainObject->transform()->GetChild(child)->gameObject()->GetComponent<engine::AudioSource>())
        source->Play();
}

void DenManager::PlayTrainSound() { PlayTrainChildSound(1); }

void DenManager::VibratePhone() { engine::Handheld::Vibrate(); }

void DenManager::TurnOffAllSounds() {
    engine::GameObject* trainObject = train.Get();
    if (!trainObject) return;
    // Covers the three children that PlayTrainChildSound is used with, or fewer if the train has
    // fewer.
    for (int i = 0; i < std::min(3, trainObject->transform()->childCount()); ++i)
        if (auto* source = trainObject->transform()->GetChild(i)->gameObject()->GetComponent<engine::AudioSource>())
            source->Stop();
}

void DenManager::OnClickHomeButton() {
    TurnOffAllSounds();
    engine::SceneManager::LoadScene(SceneSwitcher::homeScene);
}

void DenManager::OnClickBackButton() {
    TurnOffAllSounds();
    engine::SceneManager::LoadScene(SceneSwitcher::ProfileScene);
}

void DenManager::SetSliderButtonState(bool enabled) { ToysDragManager::SliderButtonState.Invoke(enabled); }

engine::Transform* DenManager::HandlePanel() const {
    // The part that slides up and down is the parent of Bg, so Bg and its children move with it.
    engine::Image* picture = Bg.Get();
    return picture ? picture->transform()->parent() : nullptr;
}

engine::GameObject* DenManager::HandlePanelChild(int child) const {
    // These are children of Bg itself: 0 is shown at the departure, 1 while the panel is up, and 2
    // is the hint between the two pulls.
    engine::Image* picture = Bg.Get();
    if (!picture || picture->transform()->childCount() <= child) return nullptr;
    return picture->transform()->GetChild(child)->gameObject();
}
