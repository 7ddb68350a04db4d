/*
 * Supplies what layout groups share: collecting the children to place, holding size totals per
 * axis, turning alignment into offsets and writing child rects. The horizontal input pass refills
 * the child list, so it must run before anything reads rectChildren. Axis 0 is horizontal, 1
 * vertical. Changes end in a mark at LayoutRebuilder, and a static registry of enabled groups lets
 * a caller poll them for child changes.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// The pointers are not owned: OnEnable adds a group and OnDisable must remove it. The
// function-local static is built on first use, whatever the static initialisation order.
std::vector<LayoutGroup*>& Registry() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

// One active ignorer is enough to exclude the child; a disabled one has no say.
bool IgnoredByLayout(const RectTransform* rect) {
    for (Component* c : rect->gameObject()->Components())
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c);
            ignorer && c->isActiveAndEnabled() && ignorer->ignoreLayout())
            return true;
    return false;
}

}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::SetPadding(RectOffset padding) { SetProperty(padding_, padding); }

void LayoutGroup::SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

void LayoutGroup::CollectChildren() {
    // Cleared before the null check, so a group without a RectTransform ends up with an empty
    // list, not a stale one.
    rectChildren_.clear();
    RectTransform* rect = rectTransform();
    if (!rect) return;
    for (Transform* child : rect->Children()) {
        auto* r = dynamic_cast<RectTransform*>(child);
        if (!r || !r->gameObject()->activeInHierarchy() || IgnoredByLayout(r)) continue;
        rectChildren_.push_back(r);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() { CollectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalPart(childAlignment_) * 0.5f : VerticalPart(childAlignment_) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const RectTransform* rect = rectTransform();
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float available = rect ? (axis == 0 ? rect->rect().width : rect->rect().height) : 0.0f;
    // With width 200, left padding 10, total horizontal padding 20 and content 100, the surplus is
    // 80; centred content starts at 10 + 40 = 50. Content that is too large gives a negative
    // surplus, so centred or far-aligned content starts before the padding edge.
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (!child) return;
    Vector2 sizeDelta = child->sizeDelta();
    Vector2 position = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    // Positions count from the parent's top-left corner: x rightwards, y downwards.
    if (axis == 0) {
        sizeDelta.x = size;
        // The anchored position locates the pivot, not the edge: pos 10, size 100, pivot.x 0.25
        // and scale 1 give 35.
        position.x = pos + size * pivot.x * scaleFactor;
    } else {
        sizeDelta.y = size;
        // Anchored y grows upwards, hence the minus signs, and 1 - pivot.y is the pivot's share
        // from the top: pos 10, size 40, pivot.y 0.5 and scale 1 give -30.
        position.y = -pos - size * (1.0f - pivot.y) * scaleFactor;
    }
    // Both anchors meet at the top-left, so sizeDelta is the actual size. The other axis keeps its
    // values, which lets each axis be placed in its own call.
    child->SetLayout(Vector2(0, 1), Vector2(0, 1), position, sizeDelta);
}

void LayoutGroup::SetChildAlongAxisKeepSize(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (!child) return;
    Vector2 position = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    const Vector2 sizeDelta = child->sizeDelta();
    if (axis == 0)
        position.x = pos + sizeDelta.x * pivot.x * scaleFactor;
    else
        position.y = -pos - sizeDelta.y * (1.0f - pivot.y) * scaleFactor;
    child->SetLayout(Vector2(0, 1), Vector2(0, 1), position, sizeDelta);
}

// Looks only at the immediate parent; an active group further up does not count.
bool LayoutGroup::IsLayoutRoot() const {
    const RectTransform* rect = rectTransform();
    const RectTransform* parent = rect ? rect->parentRectTransform() : nullptr;
    if (!parent) return true;
    for (Component* c : parent->gameObject()->Components())
        if (dynamic_cast<ILayoutGroup*>(c) && c->isActiveAndEnabled()) return false;
    return true;
}

void LayoutGroup::SetDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

std::uint64_t LayoutGroup::ChildrenSignature() const {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t v) {
        // Multiplying after each xor makes the result depend on order, so swapping two siblings
        // changes it too.
        hash ^= v;
        hash *= 1099511628211ull;
    };
    const RectTransform* rect = rectTransform();
    if (!rect) return hash;
    for (Transform* child : rect->Children()) {
        mix(reinterpret_cast<std::uintptr_t>(child));
        // Uses the child's own flag, so hiding an ancestor leaves the signature alone.
        mix(child->gameObject()->activeSelf() ? 1 : 2);
    }
    return hash;
}

void LayoutGroup::CheckChildrenChanged() {
    const std::uint64_t signature = ChildrenSignature();
    if (signature == childrenSignature_) return;
    // Stored before marking, so one change is reported once.
    childrenSignature_ = signature;
    SetDirty();
}

const std::vector<LayoutGroup*>& LayoutGroup::ActiveGroups() { return Registry(); }

void LayoutGroup::OnEnable() {
    auto& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end()) registry.push_back(this);
    // Takes the current children as the baseline, so the next check does not mark them again.
    childrenSignature_ = ChildrenSignature();
    SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase(Registry(), this);
    // Marks without the IsActive check in SetDirty, which could suppress the rebuild during
    // disabling.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnRectTransformDimensionsChange() {
    // Under an active parent group, a resize makes no mark here.
    if (IsLayoutRoot()) SetDirty();
}

void LayoutGroup::OnTransformChildrenChanged() { SetDirty(); }

void LayoutGroup::Fields(FieldVisitor& visitor) {
    UIBehaviour::Fields(visitor);
    visitor.Field("padding", padding_);
    visitor.Field("childAlignment", childAlignment_);
    if (visitor.IsReading()) SetDirty();
}

}  // namespace engine
