/*
 * Runs a piece-by-piece jigsaw round as a loop between the pieces' reports and a single counter,
 * currentPuzzlePartIndex. OnStart zeroes the counter and shuffles, PuzzleStart hands out the first
 * piece, and CheckState turns a piece's own verdict into Correct or Wrong. Correct hands out the
 * next piece, which advances the counter, and CheckState then compares it with the piece count to
 * detect the end. The sizing methods stand apart from this loop and keep no state.
 */
#include "page/PuzzleJigsaw.h"

#include <algorithm>

#include <fmt/format.h>

#include "framework/GenericExtMethod.h"
#include "page/Draggable.h"
#include "page/IPuzzleComponent.h"
#include "page/PuzzlePartCallback.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MethodRegistry.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TriangleMeshRenderer.h"

// The pieces fill PositionsChannelListOriginal while they register in the loop, so the copy below
// has to come after it; taken earlier it would be empty.
void PuzzleJigsaw::Awake() {
    PositionsChannelListOriginal.clear();
    for (const auto& piece : PuzzleComponents) {
        engine::Transform* transform = piece.Get();
        if (!transform) continue;
        if (auto* component = transform->gameObject()->GetComponent<IPuzzleComponent>()) component->AddListener(this);
        if (auto* callback = transform->gameObject()->GetComponent<PuzzlePartCallback>()) callback->AddListener(this);
    }
    PositionsChannelList = PositionsChannelListOriginal;
    OnInit();
}

void PuzzleJigsaw::OnStart() {
    PositionsChannelList = PositionsChannelListOriginal;
    isCompleted = false;
    currentPuzzlePartIndex = 0;
    // Iterating over a copy keeps the loop valid if a piece's reset changes PuzzleComponents.
    const auto pieces = PuzzleComponents;
    for (const auto& piece : pieces)
        if (engine::Transform* transform = piece.Get())
            if (auto* draggable = transform->gameObject()->GetComponent<Draggable>()) draggable->OnReset(this);
    ResetEvent.Invoke();
    GenericExtMethod::Shuffle(PuzzleComponents);
}

void PuzzleJigsaw::PuzzleStart() {
    ShowNextPuzzlePart();
    OnPuzzleStart.Invoke();
}

// The index is clamped to the last piece but the counter still advances, because the final correct
// placement has to push it past the end. With 3 pieces, PuzzleStart leaves it at 1 and the
// placements at 2, 3 and 4; the third placement just activates the last piece again. A piece that
// is gone is logged and still counted.
void PuzzleJigsaw::ShowNextPuzzlePart() {
    const auto count = static_cast<std::int32_t>(PuzzleComponents.size());
    if (count == 0) {
        engine::Debug::LogError(fmt::format("PuzzleJigsaw {}: there is no piece to show", gameObject()->Path()));
    } else if (engine::Transform* piece =
                   PuzzleComponents[static_cast<std::size_t>(std::min(currentPuzzlePartIndex, count - 1))].Get()) {
        piece->gameObject()->SetActive(true);
    } else {
        engine::Debug::LogError(fmt::format("PuzzleJigsaw {}: piece {} is gone", gameObject()->Path(),
                                            std::min(currentPuzzlePartIndex, count - 1)));
    }
    ++currentPuzzlePartIndex;
}

// ---- judging ----

std::optional<bool> PuzzleJigsaw::CheckState(engine::Transform* obj) {
    Draggable* draggable = obj ? obj->gameObject()->GetComponent<Draggable>() : nullptr;
    if (!draggable) {
        engine::Debug::LogError(
            fmt::format("PuzzleJigsaw {}: a report came from something that is not a piece", gameObject()->Path()));
        return std::nullopt;
    }
    // The state has three outcomes: true, false, or no verdict, which matches neither branch below
    // and is returned as it is.
    const DraggableData data = draggable->Data();
    if (data.state == true)
        Correct(data.draggable.Get());
    else if (data.state == false)
        Wrong(data.draggable.Get());
    // Must run after Correct, which advances the counter: with 3 pieces the value 4 means that the
    // third one was placed. Later reports find the same value, and PuzzleComplete ignores the
    // repeat.
    if (currentPuzzlePartIndex == static_cast<std::int32_t>(PuzzleComponents.size()) + 1) PuzzleComplete();
    return data.state;
}

void PuzzleJigsaw::Correct(engine::Transform* obj) {
    OnCorrect.Invoke(obj);
    PuzzleCorrect.Invoke();
    OnPuzzlePiecePlaced.Invoke(currentPuzzlePartIndex + 1);
    // Once solved, the counter stays at the piece count plus one, so further correct reports hand
    // out nothing.
    if (!isCompleted) ShowNextPuzzlePart();
}

void PuzzleJigsaw::Wrong(engine::Transform* obj) {
    OnWrong.Invoke(obj);
    PuzzleWrong.Invoke();
}

void PuzzleJigsaw::PuzzleComplete() {
    if (isCompleted) return;
    // Set before the call, so a listener that leads back here cannot raise OnCompleted twice.
    isCompleted = true;
    OnCompleted.Invoke();
}

// ---- sizes ----

namespace {
engine::Renderer* RendererOf(engine::Transform* transform) {
    if (!transform) return nullptr;
    // A mesh renderer wins over a sprite renderer when the object has both; with neither the
    // result is null.
    if (auto* mesh = transform->gameObject()->GetComponent<engine::TriangleMeshRenderer>()) return mesh;
    return transform->gameObject()->GetComponent<engine::SpriteRenderer>();
}
}  // namespace

float PuzzleJigsaw::GetScale(engine::Transform* puzzlePart) {
    engine::Renderer* part = RendererOf(puzzlePart);
    engine::Transform* frameTransform = ObjectPickerFrame.Get();
    auto* frame = frameTransform ? frameTransform->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!part || !frame) return 1.0f;
    // Extents are half sizes, hence the doubling. A 4 by 2 piece and a 2 by 2 frame give ratios
    // 0.5 and 1, so the result is 0.5 and the whole piece fits. A piece smaller than the frame
    // gives more than 1.
    const engine::Vector3 partSize = part->bounds().extents * 2.0f;
    const engine::Vector3 frameSize = frame->bounds().extents * 2.0f;
    // Guards the divisions below against a piece without width or height.
    if (partSize.x <= 0.0f || partSize.y <= 0.0f) return 1.0f;
    return std::min(frameSize.x / partSize.x, frameSize.y / partSize.y);
}

// Multiplies the current scale instead of setting an absolute one: with a fit of 0.5 the factor is
// 0.3, so a scale of (1, 1, 1) becomes (0.3, 0.3, 1). puzzlePart must not be null, although
// GetScale accepts that.
engine::Vector3 PuzzleJigsaw::ResizeComponent(engine::Transform* puzzlePart) {
    const float factor = GetScale(puzzlePart) * 0.6f;
    engine::Vector3 scale = puzzlePart->localScale();
    scale.x *= factor;
    scale.y *= factor;
    puzzlePart->SetLocalScale(scale);
    return scale;
}

// ---- scene data ----

void PuzzleJigsaw::Fields(engine::FieldVisitor& visitor) {
    PuzzleBase::Fields(visitor);
    visitor.Field("PuzzleComponents", PuzzleComponents);
    visitor.Field("ObjectPickerFrame", ObjectPickerFrame);
    visitor.Field("PlacePrecision", PlacePrecision);
    visitor.Field("OnCompleted", OnCompleted);
    visitor.Field("PuzzleCorrect", PuzzleCorrect);
    visitor.Field("PuzzleWrong", PuzzleWrong);
    visitor.Field("OnPuzzlePiecePlaced", OnPuzzlePiecePlaced);
    visitor.Field("currentPuzzlePartIndex", currentPuzzlePartIndex);
}

void PuzzleJigsaw::RegisterMethods() {
    // The static initializer registers the methods on the first call only; the && skips the second
    // registration if the first returns false.
    static const bool registered =
        engine::MethodRegistry::Register<PuzzleJigsaw>("ShowNextPuzzlePart", &PuzzleJigsaw::ShowNextPuzzlePart) &&
        engine::MethodRegistry::Register<PuzzleJigsaw>("PuzzleComplete", &PuzzleJigsaw::PuzzleComplete);
    (void)registered;
}
