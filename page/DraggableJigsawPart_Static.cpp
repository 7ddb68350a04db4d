/*
 * Decides on release whether a jigsaw piece has reached its spot, measured in its parent's local
 * space. Awake keeps the solved scale and order, AddListener the solved position, and OnReset the
 * picker scale; MouseDown and SetPiecePlaced switch between the two scales. MouseUp stores its
 * result through SetPiecePlaced before the base runs RestoreState, which sends home only a piece
 * judged false. Free channel spots live in the jigsaw and are shared by pieces with the same
 * channel name.
 */
#include "page/DraggableJigsawPart_Static.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "page/JigsawPieceShared.h"
#include "page/PuzzleJigsaw.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kNoSpot = 9999.0f;
}

void DraggableJigsawPart_Static::Awake() {
    // The base goes first because it fills the cached renderer that render() returns below.
    Draggable::Awake();
    finalScale = transform()->localScale();
    if (engine::Renderer* renderer = render()) finalSortingOrder = renderer->sortingOrder();
}

void DraggableJigsawPart_Static::OnEnable() {
    jigsaw_piece::PopIn(this);
    PuzzleJigsaw* jigsaw = puzzleJigsaw.Get();
    engine::Transform* frame = jigsaw ? jigsaw->ObjectPickerFrame.Get() : nullptr;
    auto* frameRenderer = frame ? frame->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A frame at order 5 puts the piece at 6. The solved order stays in finalSortingOrder; without
    // a frame or renderer nothing changes.
    if (frameRenderer && render()) render()->SetSortingOrder(frameRenderer->sortingOrder() + 1);
}

// ---- registration ----

void DraggableJigsawPart_Static::AddListener(PuzzleBase* puzzleBase) {
    auto* jigsaw = dynamic_cast<PuzzleJigsaw*>(puzzleBase);
    puzzleJigsaw = engine::Ref<PuzzleJigsaw>(jigsaw);
    const engine::Ref<DraggableJigsawPart_Static> self(this);
    // Read before registration, while the piece still stands at its solved place.
    const engine::Vector3 spot = transform()->localPosition();
    if (!HasChannel()) {
        CorrectPosition = spot;
    } else if (jigsaw) {
        // The index operator creates the channel's list on first use. Look-alikes standing on
        // exactly the same position share one entry.
        auto& spots = jigsaw->PositionsChannelListOriginal[PositionChannelName];
        if (std::find(spots.begin(), spots.end(), spot) == spots.end()) spots.push_back(spot);
    }
    if (jigsaw) placePrecision = static_cast<float>(jigsaw->PlacePrecision);
    const engine::Ref<PuzzleBase> puzzle(puzzleBase);
    jigsaw_piece::Register(this, puzzleBase, OnPiecePlaced, [self, puzzle] {
        if (!self) return;
        // The verdict is cleared before parking, so listeners hear an empty verdict first.
        self->SetPiecePlaced(std::nullopt);
        self->OnReset(puzzle.Get());
    });
}

void DraggableJigsawPart_Static::OnReset(PuzzleBase* /*puzzleBase*/) {
    PuzzleJigsaw* jigsaw = puzzleJigsaw.Get();
    jigsaw_piece::Park(this, jigsaw);
    if (jigsaw) ScaleForFramePicker = jigsaw->ResizeComponent(transform());
}

// ---- pressing and placing ----

void DraggableJigsawPart_Static::MouseDown() {
    // The base calls this at the end of the press, so the solved scale replaces the enlarged one
    // of BiggerOnTouch.
    transform()->SetLocalScale(finalScale);
    ObjectActive.Invoke();
}

// Returns 9999 and leaves position untouched when there is no jigsaw, no such channel or no spot
// in it; callers must not take position as filled in then.
float DraggableJigsawPart_Static::GetNearestPossiblePosition(engine::Vector3& position) const {
    PuzzleJigsaw* jigsaw = puzzleJigsaw.Get();
    const engine::Vector3 local = transform()->localPosition();
    const engine::Vector3 flat(local.x, local.y, 0.0f);
    float best = kNoSpot;
    std::size_t bestIndex = 0;
    if (!jigsaw) return best;
    const auto found = jigsaw->PositionsChannelList.find(PositionChannelName);
    if (found == jigsaw->PositionsChannelList.end() || found->second.empty()) return best;
    const auto& spots = found->second;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const float distance = engine::Vector3::Distance(flat, spots[i]);
        // The strict comparison keeps the earlier spot when two are equally near.
        if (distance < best) {
            best = distance;
            bestIndex = i;
        }
    }
    position = spots[bestIndex];
    return best;
}

void DraggableJigsawPart_Static::MouseUp() {
    PuzzleJigsaw* jigsaw = puzzleJigsaw.Get();
    engine::Vector3 spot = CorrectPosition;
    float distance = 0.0f;
    if (HasChannel()) {
        // Also covers a missing jigsaw, so the code after this check may use the pointer whenever
        // the piece has a channel.
        const auto free = [&] {
            if (!jigsaw) return false;
            const auto found = jigsaw->PositionsChannelList.find(PositionChannelName);
            return found != jigsaw->PositionsChannelList.end() && !found->second.empty();
        };
        if (!free()) {
            engine::Debug::LogWarning(
                fmt::format("DraggableJigsawPart_Static {}: channel \"{}\" has no free spot left; the piece goes back",
                            gameObject()->Path(), PositionChannelName));
            SetPiecePlaced(false);
            return;
        }
        distance = GetNearestPossiblePosition(spot);
    } else {
        const engine::Vector3 local = transform()->localPosition();
        distance = engine::Vector3::Distance(engine::Vector3(local.x, local.y, 0.0f), CorrectPosition);
    }
    // Distance as a percentage of 0.3 units. With a precision of 50, a distance of 0.12 gives 40
    // and places the piece, while 0.18 gives 60 and does not.
    if (distance / 0.3f * 100.0f <= placePrecision) {
        transform()->SetLocalPosition(spot);
        if (HasChannel()) {
            auto& spots = jigsaw->PositionsChannelList[PositionChannelName];
            // The spot is an exact copy of a list entry, so the search by equality finds it. It is
            // removed before SetPiecePlaced, so listeners already see it as taken.
            if (auto taken = std::find(spots.begin(), spots.end(), spot); taken != spots.end()) spots.erase(taken);
        }
        SetPiecePlaced(true);
    } else {
        SetPiecePlaced(false);
    }
}

void DraggableJigsawPart_Static::SetPiecePlaced(std::optional<bool> value) {
    piecePlaced_ = value;
    // False and empty both take the other branch, so a piece that is reset shrinks to the picker
    // scale just like a misplaced one.
    if (value == true) {
        transform()->SetLocalScale(finalScale);
        if (engine::Renderer* renderer = render()) renderer->SetSortingOrder(finalSortingOrder);
    } else {
        transform()->SetLocalScale(ScaleForFramePicker);
    }
    Data().state = value;
    // The base cleared any verdict other than true before MouseUp; this stores the new one for the
    // RestoreState that follows.
    state = value;
    OnPiecePlaced.Invoke(Data());
    jigsaw_piece::KeepColliderUnlessPlaced(this, value);
}

void DraggableJigsawPart_Static::RestoreState() {
    Draggable::RestoreState();
    if (gameObject()->activeInHierarchy() && !state) ObjectInactive.Invoke();
}

// ---- zones and switching ----

void DraggableJigsawPart_Static::TriggerEnter(engine::Transform* obj, TriggerZoneBase* triggerZone) {
    // Snaps to the given object, or to the piece's own position when there is none.
    OnEnterTarget(obj ? obj->position() : transform()->position(), triggerZone);
}

void DraggableJigsawPart_Static::TriggerExit() {
    if (!isSnapping) OnExiting();
}

void DraggableJigsawPart_Static::SetInteractable(bool isTrue) {
    GenericExtMethod::SetInteractableInChildrens(this, isTrue);
}

void DraggableJigsawPart_Static::Fields(engine::FieldVisitor& visitor) {
    Draggable::Fields(visitor);
    visitor.Field("SimilarAssetPosition", SimilarAssetPosition);
    visitor.Field("PositionChannelName", PositionChannelName);
    visitor.Field("CorrectPosition", CorrectPosition);
    visitor.Field("finalSortingOrder", finalSortingOrder);
}
