/*
 * Turns the pointer state of each frame into picking up, moving and dropping den toys. HandleFrame
 * remembers the pressed toy in refObject and the toy actually moving in clonedObj; while the press
 * lasts CheckToPlace fills or moves clonedObj, and OnRelease decides where it ends up and clears
 * both. Dropping goes through ReturnToStrip, PutInRoom or LoadIntoBox, and DenDataManager is told
 * the resulting positions. The strip item itself is shown or hidden by whoever listens to
 * UpdateObjectAppearance, and a box found under the toy is reported back through
 * OverlapCheck::trainBox.
 */
#include "rewards/ToysDragManager.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Routine.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/serial/Instantiate.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "rewards/DenDataManager.h"
#include "rewards/DenFeatureUnlocking.h"
#include "rewards/DenInteractiveVOsManager.h"
#include "rewards/DenManager.h"
#include "rewards/DenTutorialManager.h"
#include "rewards/MyDenSoundManager.h"
#include "rewards/OverlapCheck.h"
#include "rewards/ScrollIndexManager.h"
#include "rewards/ToyIndexHandler.h"

namespace {

// Gives -1 for a null toy or one without a ToyIndexHandler, so callers can pass the result on
// without checking the toy first.
int IndexOf(const engine::GameObject* toy) {
    const ToyIndexHandler* handler = toy ? toy->GetComponent<ToyIndexHandler>() : nullptr;
    return handler ? handler->Index : -1;
}

// Climbs the parent chain from the object itself, so the root counts as being within itself. A
// null object gives false.
bool IsWithin(const engine::GameObject* object, const engine::GameObject* root) {
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// Null when the object is null or its transform is not a RectTransform; callers have to test the
// result.
engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
}

// Reads the colour back first so that the tint survives and just the alpha changes.
void SetAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color color = image->color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

ToysDragManager::ToysDragManager() = default;

void ToysDragManager::ResetForTests() {
    sliderValue = 0.2f;
    FindDistanceBetweenObjects.Clear();
    SliderButtonState.Clear();
    UpdateObjectAppearance.Clear();
}

void ToysDragManager::Fields(engine::FieldVisitor& visitor) {
    engine::ScriptBehaviour::Fields(visitor);
    visitor.Field("content", content);
    visitor.Field("destroyPoint", destroyPoint);
    visitor.Field("upperLimit", upperLimit);
    visitor.Field("lowerLimit", lowerLimit);
    visitor.Field("leftLimit", leftLimit);
    visitor.Field("rightLimit", rightLimit);
    visitor.Field("errorLimit", errorLimit);
    visitor.Field("toyData", toyData);
    visitor.Field("scrollview", scrollview);
}

// The position the strip has at start is the one ResetScrollPosition scrolls back to during a
// drag.
void ToysDragManager::Start() {
    if (engine::ScrollRect* strip = scrollview.Get()) scrollInitialPosition = strip->normalizedPosition();
}

// The listener holds a Ref, not a bare this, so a box report that arrives after this object is
// gone does nothing. The token is kept for OnDisable to remove exactly this listener.
void ToysDragManager::OnEnable() {
    engine::Ref<ToysDragManager> self(this);
    boxToken_ = OverlapCheck::trainBox.Add([self](engine::GameObject* box) {
        if (ToysDragManager* alive = self.Get()) alive->GetTrainBox(box);
    });
}

void ToysDragManager::OnDisable() { OverlapCheck::trainBox.Remove(boxToken_); }

// The event is static, so this drops the listeners of every subscriber, not just those added for
// this object.
void ToysDragManager::OnDestroy() { UpdateObjectAppearance.Clear(); }

// ---- the pointer ----

bool ToysDragManager::PointerHeld() {
    // A finger that has ended or been cancelled can still be listed for a frame; it does not count
    // as held. With no active finger the left mouse button decides.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) return true;
    return engine::Input::GetMouseButton(0);
}

engine::Vector2 ToysDragManager::PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Input::mousePosition();
}

// Compares the pointer's height, as a share of the screen height, with sliderValue. On a screen
// 1000 high with sliderValue 0.2, y = 150 gives 0.15 and lies in the strip, y = 250 gives 0.25 and
// lies above it. A point exactly on the border belongs to the strip, and a zero height counts as
// not above.
bool ToysDragManager::AboveStrip(engine::Vector2 point) const {
    const int height = engine::Screen::height();
    return height > 0 && point.y / static_cast<float>(height) > sliderValue;
}

bool ToysDragManager::InStrip(engine::GameObject* object) const { return IsWithin(object, content.Get()); }

// Without a current EventSystem the list is empty, which callers read as nothing under the
// pointer. The order of the raycast is kept, because callers look at the first hit for the
// top-most element.
std::vector<engine::RaycastResult> ToysDragManager::HitsAt(engine::Vector2 point, bool withoutMovedToy) const {
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return hits;
    engine::PointerEventData data;
    data.position = point;
    events->RaycastAll(data, hits);
    // Filters by ancestry, since the picture inside the moved toy is hit as well as the toy's own
    // root.
    if (withoutMovedToy && clonedObj.Get())
        std::erase_if(
            hits, [this](const engine::RaycastResult& hit) { return IsWithin(hit.gameObject.Get(), clonedObj.Get()); });
    return hits;
}

void ToysDragManager::Update() {
    try {
        HandleFrame();
    } catch (const std::exception& error) {
        engine::Debug::LogError(fmt::format("ToysDragManager: {}", error.what()));
    }
}

// A press runs through stages, one per frame: the first frame finds the toy and sets refObject,
// the next sets isMouseButtonDown and may lift a toy already placed, and later ones call
// CheckToPlace. The frame in which the pointer goes up calls OnRelease if a toy was moving.
void ToysDragManager::HandleFrame() {
    const bool held = PointerHeld();
    // Updated only while held: on the release frame the finger may already be gone, so the drop
    // uses the last position seen during the press.
    if (held) lastPointer_ = PointerPosition();
    const engine::Vector2 pointer = lastPointer_;
    if (held) {
        if (!refObject.Get()) {
            offSet = {0, 0, 0};
            // Toys are looked for just in the frame the press begins. A finger that goes down
            // elsewhere and slides onto a toy does not pick it up.
            if (!wasHeld_) {
                const std::vector<engine::RaycastResult> hits = HitsAt(pointer, false);
                if (!hits.empty() && hits.front().gameObject.Get() && hits.front().gameObject.Get()->name() == "Icon") {
                    for (const engine::RaycastResult& hit : hits) {
                        engine::GameObject* object = hit.gameObject.Get();
                        if (object && object->CompareTag("Toy")) {
                            refObject = engine::Ref<engine::GameObject>(object);
                            DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::TapOnUnlockedToyBackground);
                            break;
                        }
                    }
                }
            }
        } else if (!isMouseButtonDown) {
            isMouseButtonDown = true;
            // Picking up a toy already in the room or in a box.
            if (AboveStrip(pointer)) {
                for (const engine::RaycastResult& hit : HitsAt(pointer, false)) {
                    engine::GameObject* object = hit.gameObject.Get();
                    // Strip items are left out here: they must not be moved themselves, and
                    // CheckToPlace makes a copy of them instead.
                    if (object && object->CompareTag("Toy") && !InStrip(object)) {
                        object->transform()->SetAsLastSibling();
                        MoveObjectOnScreen(object, true);
                        break;
                    }
                }
            }
        } else {
            CheckToPlace();
        }
    } else if (wasHeld_) {
        // Without a moving toy the press was a tap or never left the strip, so there is nothing to
        // place and the press is simply forgotten.
        if (clonedObj.Get()) {
            OnRelease();
        } else {
            refObject = {};
            isMouseButtonDown = false;
        }
    }
    // Reached only when nothing above threw. After an exception the next frame still sees the
    // older value, so a release that failed halfway is handled again.
    wasHeld_ = held;
}

// Has two phases. While clonedObj is empty it waits for the pointer to be above the strip and over
// the room, then starts the move; once clonedObj is set it just makes the toy follow the pointer.
void ToysDragManager::CheckToPlace() {
    const engine::Vector2 pointer = lastPointer_;
    if (engine::GameObject* moved = clonedObj.Get()) {
        // Below the border the toy stays where it last was; the drop itself is judged by the
        // pointer, not by the toy.
        if (!AboveStrip(pointer)) return;
        // offSet keeps the grabbed spot under the finger. A toy at (480, 390) grabbed at (500,
        // 400) has the offset (20, 10), so with the pointer at (600, 450) it goes to (580, 440).
        moved->transform()->SetPosition(engine::Vector3{pointer.x, pointer.y, 0} - offSet);
        ToyPlacemenetAnim(true);
        ResetScrollPosition();
        if (moved->transform()->childCount() > 1)
            if (DenTutorialManager* tutorial = DenTutorialManager::Instance())
                tutorial->ChangeParent(moved->transform()->GetChild(1)->gameObject());
        return;
    }
    if (!AboveStrip(pointer)) return;
    const std::vector<engine::RaycastResult> hits = HitsAt(pointer, false);
    const bool overRoom = std::any_of(hits.begin(), hits.end(), [](const engine::RaycastResult& hit) {
        return hit.gameObject.Get() && hit.gameObject.Get()->CompareTag("ToyPlacement");
    });
    if (!overRoom) return;
    engine::GameObject* pressed = refObject.Get();
    if (!pressed) return;
    DenManager* den = DenManager::Instance();
    const int index = IndexOf(pressed);
    if (!InStrip(pressed) || (den && den->IsObjectSpawnedOnScreen(index) && !InStrip(pressed))) {
        MoveObjectOnScreen(pressed, false);
        return;
    }
    // A copy of the strip item goes into the room; the item hides.
    engine::GameObject* room = den ? den->GetSpawnedObjectParent() : nullptr;
    engine::GameObject* copy = engine::Instantiate(pressed, room ? room->transform() : nullptr, true);
    engine::Preferences::SetInt(DenTutorialManager::GetKey("IsFirstLaunch"), 1);
    // Makes the copy's own Image invisible while its child picture keeps its alpha.
    SetAlpha(copy->GetComponent<engine::Image>(), 0);
    copy->transform()->SetLocalScale({1, 1, 1});
    // Marks this drag as one that brought a toy out of the strip; OnRelease plays the placement
    // sound just for such drags.
    isPointerDownFromScroll = true;
    if (engine::RectTransform* rect = RectOf(copy)) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
    }
    // Has to be set before ToyPlacemenetAnim, which works on clonedObj and not on an argument.
    clonedObj = engine::Ref<engine::GameObject>(copy);
    ToyPlacemenetAnim(true);
    if (engine::GameObject* start = destroyPoint.Get()) copy->transform()->SetPosition(start->transform()->position());
    // The copy must carry the index of its strip item: the release looks it up with IndexOf to
    // store the layout and to show the right item again.
    ToyIndexHandler* handler = copy->GetComponent<ToyIndexHandler>();
    if (!handler) handler = copy->AddComponent<ToyIndexHandler>();
    handler->Index = index;
    UpdateObjectAppearance.Invoke(index, false, copy);
    MoveObjectOnScreen(copy, false);
}

// Makes the toy the moving one. With keepOffset it stays in place and remembers the distance to
// the pointer, for a toy grabbed in the room; without it the toy jumps to the pointer, comes to
// the front and is carried by its origin.
void ToysDragManager::MoveObjectOnScreen(engine::GameObject* toy, bool keepOffset) {
    clonedObj = engine::Ref<engine::GameObject>(toy);
    if (keepOffset) {
        offSet = engine::Vector3{lastPointer_.x, lastPointer_.y, 0} - toy->transform()->position();
    } else {
        toy->transform()->SetPosition({lastPointer_.x, lastPointer_.y, 0});
        toy->transform()->SetAsLastSibling();
        offSet = {0, 0, 0};
    }
}

// Grows the toy and its first child together to the pixel size of the child's sprite in half a
// second. It needs clonedObj to be set, and does nothing when flag is false or the child has no
// sprite.
void ToysDragManager::ToyPlacemenetAnim(bool flag) {
    engine::GameObject* moved = clonedObj.Get();
    if (!flag || !moved || moved->transform()->childCount() == 0) return;
    SetAlpha(moved->GetComponent<engine::Image>(), 0);
    engine::GameObject* picture = moved->transform()->GetChild(0)->gameObject();
    engine::Image* image = picture->GetComponent<engine::Image>();
    engine::RectTransform* own = RectOf(moved);
    engine::RectTransform* child = RectOf(picture);
    if (!image || !image->sprite() || !own || !child) return;
    const engine::Vector2 native{image->sprite()->rect().width, image->sprite()->rect().height};
    // CheckToPlace calls this again each frame of a drag above the strip. Stopping when the size
    // is reached or a tween is running keeps new tweens from piling up on the same toy.
    if (child->sizeDelta() == native || engine::Tweens::PlayingTweens(child).size() > 0) return;
    engine::DOSizeDelta(own, native, 0.5f);
    engine::DOSizeDelta(child, native, 0.5f);
}

// Scrolls the strip back to its starting position in a quarter of a second. Disabling the strip
// also serves as the mark that this was done: later frames of the drag return early, until
// OnRelease enables it again.
void ToysDragManager::ResetScrollPosition() {
    engine::ScrollRect* strip = scrollview.Get();
    if (!strip || !strip->enabled()) return;
    strip->SetEnabled(false);
    engine::Ref<engine::ScrollRect> ref(strip);
    engine::Tweens::To(
        [ref] {
            return ref.Get() ? ref.Get()->normalizedPosition() : engine::Vector2{0, 0};
        },
        [ref](engine::Vector2 value) {
            if (ref.Get()) ref.Get()->SetNormalizedPosition(value);
        },
        scrollInitialPosition, 0.25f);
}

// ---- release ----

void ToysDragManager::OnRelease() {
    engine::GameObject* toy = clonedObj.Get();
    const engine::Vector2 pointer = lastPointer_;
    const int index = IndexOf(toy);
    DenManager* den = DenManager::Instance();
    DenDataManager* layout = DenDataManager::Instance();
    // Stores the raw drop point first. Snapping to the centre and CheckObjectPositionOnRelease
    // store again when they move the toy.
    if (layout) layout->SetToysData(index, toy->transform()->position().x, toy->transform()->position().y);
    bool returned = false;
    if (!AboveStrip(pointer)) {
        DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::DropToyBackToBarDen);
        ReturnToStrip(toy);
        returned = true;
    } else {
        DenInteractiveVOsManager::Play(&DenInteractiveVOsManager::DropToyOnDenSound);
        isPointerUpAtScreen = true;
        ToyPlacemenetAnim(true);
        // Has to run before ispointerUpAtTrainBox is read below: a listener that finds a box
        // answers through OverlapCheck::trainBox, and GetTrainBox then records the box and flips
        // the flag.
        FindDistanceBetweenObjects.Invoke(RectOf(toy));
        // The toy lies right under the pointer, so with it left in the list the first hit would be
        // the toy and not what it was dropped on.
        const std::vector<engine::RaycastResult> hits = HitsAt(pointer, true);
        engine::Debug::Log(fmt::format("ToysDragManager: {} elements under the released toy", hits.size()));
        // A toy dropped on a button would cover it, so it is moved to the anchored centre and that
        // position replaces the stored one.
        for (const engine::RaycastResult& hit : hits) {
            engine::GameObject* object = hit.gameObject.Get();
            if (!object || !object->CompareTag("UIButtons")) continue;
            if (engine::RectTransform* rect = RectOf(toy)) {
                rect->SetAnchorMin({0.5f, 0.5f});
                rect->SetAnchorMax({0.5f, 0.5f});
                rect->SetPivot({0.5f, 0.5f});
                rect->SetAnchoredPosition({0, 0});
            }
            if (layout) layout->SetToysData(index, toy->transform()->position().x, toy->transform()->position().y);
            break;
        }
        const bool trainStands = den && den->IsTrainStops();
        // A box was reported for this toy. An empty box takes it if the train stands, a box
        // already holding this same toy takes it again whether the train stands or not, and a box
        // with another toy swaps them if the train stands. In the remaining cases the toy goes
        // into the room.
        if (ispointerUpAtTrainBox) {
            ispointerUpAtTrainBox = false;
            engine::GameObject* box = trainBox.Get();
            // Child 0 is the placeholder, so a box holds a toy only when it has more than one
            // child.
            engine::Transform* boxed =
                box && box->transform()->childCount() > 1 ? box->transform()->GetChild(1) : nullptr;
            if (!box) {
                PutInRoom(toy);
            } else if (!boxed && trainStands) {
                LoadIntoBox(toy, box);
            } else if (boxed && boxed->gameObject() == toy) {
                LoadIntoBox(toy, box);
            } else if (boxed && trainStands) {
                engine::GameObject* previous = boxed->gameObject();
                // The earlier toy leaves the box before the new one comes in, because child 1 is
                // the place SetToysOnTheTrain gives the new toy and the one read as the box's
                // content.
                previous->transform()->SetParent(nullptr);
                UpdateObjectAppearance.Invoke(IndexOf(previous), true, previous);
                LoadIntoBox(toy, box);
            } else {
                PutInRoom(toy);
            }
        } else {
            // No box was reported, so the elements under the pointer decide. Here an occupied box
            // sends the dropped toy back to the strip instead of swapping, and with a moving train
            // a box hit is passed over and the background test follows.
            engine::GameObject* hitBox = nullptr;
            for (const engine::RaycastResult& hit : hits) {
                engine::GameObject* object = hit.gameObject.Get();
                if (object && object->CompareTag("TrainBox")) {
                    hitBox = object;
                    break;
                }
            }
            const bool overRoom = std::any_of(hits.begin(), hits.end(), [](const engine::RaycastResult& hit) {
                return hit.gameObject.Get() && hit.gameObject.Get()->CompareTag("ToyPlacement");
            });
            if (hitBox && trainStands) {
                if (hitBox->transform()->childCount() > 1) {
                    ReturnToStrip(toy);
                    returned = true;
                } else {
                    LoadIntoBox(toy, hitBox);
                }
            } else if (!hits.empty() && hits.front().gameObject.Get() &&
                       hits.front().gameObject.Get()->name() == "BG" && !overRoom) {
                ReturnToStrip(toy);
                returned = true;
            } else {
                PutInRoom(toy);
            }
        }
    }
    // A toy just returned to the strip is gone from the layout and the room: no position to keep.
    if (!returned && clonedObj.Get()) CheckObjectPositionOnRelease(toy);
    // Needs a toy that came out of the strip in this drag and stayed out; moving a toy already in
    // the room makes no placement sound.
    if (isPointerDownFromScroll && isPointerUpAtScreen && !returned) PlayToysPlacementSound();
    isPointerDownFromScroll = false;
    isPointerUpAtScreen = false;
    // Undoes the disabling in ResetScrollPosition, so the strip can be scrolled again.
    if (engine::ScrollRect* strip = scrollview.Get()) strip->SetEnabled(true);
    refObject = {};
    clonedObj = {};
    isMouseButtonDown = false;
}

// Only announces that the strip item is visible again and hands over the toy; the listeners do the
// rest.
void ToysDragManager::ReturnToStrip(engine::GameObject* toy) { UpdateObjectAppearance.Invoke(IndexOf(toy), true, toy); }

// Changes the parent only when it differs, as for a toy that leaves a train box. Without a room
// the toy keeps its parent.
void ToysDragManager::PutInRoom(engine::GameObject* toy) {
    DenManager* den = DenManager::Instance();
    engine::GameObject* room = den ? den->GetSpawnedObjectParent() : nullptr;
    if (room && toy->transform()->parent() != room->transform()) toy->transform()->SetParent(room->transform());
}

// The box is stored first because SetToysOnTheTrain reads trainBox. DisableTrainHandle(false) is
// matched by the call with true once the toy's half-second move into the box has finished.
void ToysDragManager::LoadIntoBox(engine::GameObject* toy, engine::GameObject* box) {
    trainBox = engine::Ref<engine::GameObject>(box);
    SetToysOnTheTrain(toy);
    if (DenManager* den = DenManager::Instance()) den->DisableTrainHandle(false);
    engine::Debug::Log("Toy loaded on the train");
}

void ToysDragManager::GetTrainBox(engine::GameObject* box) {
    trainBox = engine::Ref<engine::GameObject>(box);
    ispointerUpAtTrainBox = !ispointerUpAtTrainBox;
}

// Puts the toy into trainBox as its second child, then tweens its size and position together over
// half a second.
void ToysDragManager::SetToysOnTheTrain(engine::GameObject* toy) {
    if (DenTutorialManager* tutorial = DenTutorialManager::Instance()) tutorial->KillAnimation();
    engine::GameObject* box = trainBox.Get();
    if (!box || !toy) return;
    // The box's placeholder stays its first child; the toy is its second.
    toy->transform()->SetParent(box->transform());
    toy->transform()->SetSiblingIndex(1);
    const int index = IndexOf(toy);
    engine::Vector2 size = toyData.Get() ? toyData.Get()->GetTrainToySize(index) : engine::Vector2{0, 0};
    // The first toy rule with this id may replace the size from toyData; the pair -1, -1 means the
    // rule has no size of its own and the earlier one stays.
    for (const MyDenUnlockingMechanism& rule : DenFeatureUnlocking::GetDenData()) {
        if (rule.RewardType() != DenRewardType::Toy || rule.rewardId != index) continue;
        const auto [x, y] = rule.GetTrainPlacementSize();
        if (x != -1 || y != -1) size = {x, y};
        break;
    }
    engine::RectTransform* rect = RectOf(toy);
    if (!rect) return;
    engine::DOSizeDelta(rect, size, 0.5f);
    if (toy->transform()->childCount() > 0)
        if (engine::RectTransform* picture = RectOf(toy->transform()->GetChild(0)->gameObject()))
            engine::DOSizeDelta(picture, size, 0.5f);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    engine::Vector2 target{0, 0};
    // The toy ends where the placeholder sits, or at (0, 0) if the placeholder has no
    // RectTransform.
    if (engine::RectTransform* placeholder = RectOf(box->transform()->GetChild(0)->gameObject()))
        target = placeholder->anchoredPosition();
    // The manager may be destroyed during the tween, so the sound is played through a Ref, while
    // the train handle is switched back regardless of it.
    engine::Ref<ToysDragManager> self(this);
    engine::DOAnchorPos(rect, target, 0.5f)->OnComplete([self] {
        if (DenManager* den = DenManager::Instance()) den->DisableTrainHandle(true);
        if (ToysDragManager* alive = self.Get()) alive->PlayToysPlacementOnTrainSound();
    });
}

// Pulls a toy dropped outside the room back to the limit it crossed and stores the new position.
// With the left limit at 100, a toy at x = 50 goes to 100. A toy inside the limits, or one without
// a parent, is left alone.
void ToysDragManager::CheckObjectPositionOnRelease(engine::GameObject* toy) {
    if (!toy || toy->transform()->parent() == nullptr) return;
    // Toys in a box keep the box's place.
    for (engine::Transform* t = toy->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->CompareTag("TrainBox")) return;
    const engine::Vector3 position = toy->transform()->position();
    // The 0 for an unset limit shows up just in the log line; the comparisons below test the
    // limit's Ref first.
    auto x = [](const engine::Ref<engine::GameObject>& limit) {
        return limit.Get() ? limit.Get()->transform()->position().x : 0.0f;
    };
    auto y = [](const engine::Ref<engine::GameObject>& limit) {
        return limit.Get() ? limit.Get()->transform()->position().y : 0.0f;
    };
    engine::Debug::Log(fmt::format(
        "Toy Position On Screen ---> {}  ,Left Limit ---> {}  ,Right Limit ---> {}  , Upper Limit ---> {}  ,Lower "
        "Limit ---> {}",
        fmt::format("({}, {})", position.x, position.y), x(leftLimit), x(rightLimit), y(errorLimit), y(lowerLimit)));
    engine::Vector3 corrected = position;
    if (leftLimit.Get() && position.x < x(leftLimit)) {
        corrected.x = x(leftLimit);
    } else if (rightLimit.Get() && position.x > x(rightLimit)) {
        corrected.x = x(rightLimit);
    } else if (errorLimit.Get() && position.y > y(errorLimit)) {
        corrected.y = y(errorLimit);
    } else if (lowerLimit.Get() && position.y < y(lowerLimit)) {
        corrected.y = y(lowerLimit);
    } else {
        return;
    }
    toy->transform()->SetPosition(corrected);
    if (DenDataManager* layout = DenDataManager::Instance())
        layout->SetToysData(IndexOf(toy), corrected.x, corrected.y);
}

// Corrects both axes in one go, and an unset limit leaves its side open. With left 100, right 900,
// bottom 200 and top 700, the point (50, 750) becomes (100, 700).
engine::Vector3 ToysDragManager::ClampToRoom(engine::Vector3 position) const {
    if (leftLimit.Get()) position.x = std::max(position.x, leftLimit.Get()->transform()->position().x);
    if (rightLimit.Get()) position.x = std::min(position.x, rightLimit.Get()->transform()->position().x);
    if (errorLimit.Get()) position.y = std::min(position.y, errorLimit.Get()->transform()->position().y);
    if (lowerLimit.Get()) position.y = std::max(position.y, lowerLimit.Get()->transform()->position().y);
    return position;
}

void ToysDragManager::PlayToysPlacementSound() {
    ScrollIndexManager* strip = ScrollIndexManager::Instance();
    DenManager* den = DenManager::Instance();
    // Restored and newly placed toys share the room's parent, so this counts every toy in the room.
    int count = strip ? strip->GetSpawnedToysCount() : 0;
    // The room's children are added only if the strip manager counts under a different parent;
    // otherwise the same toys would be counted twice.
    if (den && den->GetSpawnedObjectParent() &&
        (!strip || strip->onScreenParent.Get() != den->GetSpawnedObjectParent()))
        count += den->GetSpawnedObjectParent()->transform()->childCount();
    // Every fifth toy up to 25 has a sound: 5 toys play sound 0, 10 play sound 1 and 25 play sound
    // 4, while 7 or 30 stay silent.
    if (count <= 0 || count > 25 || count % 5 != 0) return;
    if (MyDenSoundManager* sounds = MyDenSoundManager::Instance()) sounds->PlayToysPlacementSound(count / 5 - 1);
}

// The first three loaded toys each have their own sound; any other count is silent.
void ToysDragManager::PlayToysPlacementOnTrainSound() {
    DenManager* den = DenManager::Instance();
    MyDenSoundManager* sounds = MyDenSoundManager::Instance();
    if (!den || !sounds) return;
    switch (den->GetLoadedToysCountFromTrain()) {
        case 1: sounds->PlayDonateFirstToysSound(); break;
        case 2: sounds->PlayUserSecondToyDonationSound(); break;
        case 3: sounds->PlayUserThirdToyDonationSound(); break;
        default: break;
    }
}
