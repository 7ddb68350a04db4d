/*
 * Derives a rect and a local position from anchors, pivot, anchoredPosition_ and sizeDelta_,
 * measured against the parent's rect. Setters change those inputs and call Apply, which recomputes
 * the result and carries a changed rect down to the children. appliedLocal_ remembers the last
 * local position accounted for, so SyncMoved can tell when the transform was moved directly and
 * fold that move into anchoredPosition_. Code that places the transform itself must therefore
 * update appliedLocal_ too, or the move is counted again.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Redraw.h"
#include "platform/ui/UIBehaviour.h"

namespace engine {

namespace {

float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// z is left out because anchors do not drive it; a change in depth alone is no move of the
// anchored position.
bool SameXY(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name));
    auto* rect = go->AddComponent<RectTransform>();
    if (parent) rect->SetParent(parent, false);
    return rect;
}

RectTransform* RectTransform::parentRectTransform() const { return dynamic_cast<RectTransform*>(parent()); }

// Without a RectTransform parent the rect is empty, so anchors add no size and sizeDelta_ alone is
// the size.
Rect RectTransform::parentRectInParentSpace() const {
    if (const RectTransform* p = parentRectTransform()) return p->rect_;
    return Rect();
}

// The point in the parent that anchoredPosition_ is measured from: the pivot's fraction of the way
// between the anchors. With anchors 0 and 1, pivot 0.5 and a parent spanning -100..100, it is 0.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentRect.Position() + Vector2::Scale(parentRect.Size(), anchor);
}

// Const because getters call it too, though it updates the cached position. If appliedLocal_.x is
// 10 and a tween moved the object to 15, anchoredPosition_.x gains 5.
void RectTransform::SyncMoved() const {
    const Vector3 local = localPosition();
    if (SameXY(local, appliedLocal_)) {
        appliedLocal_.z = local.z;
        return;
    }
    // Someone moved the transform directly (a tween, SetPosition): that move belongs to anchoredPosition.
    anchoredPosition_ += Vector2(local.x - appliedLocal_.x, local.y - appliedLocal_.y);
    appliedLocal_ = local;
}

void RectTransform::Apply() {
    SyncMoved();
    const Rect parentRect = parentRectInParentSpace();
    // With a parent 200 wide, anchors 0.25 and 0.75 and sizeDelta 20, the width is 120; pivot 0.5
    // then places the rect at -60..60.
    const Vector2 size = Vector2::Scale(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect newRect(-Vector2::Scale(pivot_, size), size);

    const Vector2 reference = AnchorReference(parentRect);
    Vector3 local = localPosition();
    local.x = reference.x + anchoredPosition_.x;
    local.y = reference.y + anchoredPosition_.y;
    // Recorded before SetLocalPosition, so a SyncMoved reached during that call finds no outside
    // move.
    appliedLocal_ = local;
    if (!(local == localPosition())) SetLocalPosition(local);

    // An unchanged rect ends the pass here: children are placed relative to this transform, so a
    // pure move needs no new layout from them.
    if (newRect == rect_) return;
    rect_ = newRect;
    ++rectVersion_;
    Redraw::Request();
    NotifyDimensionsChanged();
    // Children lay out against this rect: their positions (and stretched sizes) follow it.
    const auto children = Children();
    for (Transform* child : children)
        if (auto* rectChild = dynamic_cast<RectTransform*>(child)) rectChild->Apply();
}

void RectTransform::NotifyDimensionsChanged() {
    if (!gameObject()) return;
    for (Component* c : gameObject()->Components())
        if (auto* ui = dynamic_cast<UIBehaviour*>(c)) ui->OnRectTransformDimensionsChange();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    SyncMoved();
    if (anchorMin_ == value) return;
    anchorMin_ = value;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    SyncMoved();
    if (anchorMax_ == value) return;
    anchorMax_ = value;
    Apply();
}

// anchoredPosition_ stays as it is, so the rect shifts around the pivot: at width 100 with both
// anchors together, going from 0.5 to 0 changes its span from -50..50 to 0..100.
void RectTransform::SetPivot(Vector2 value) {
    SyncMoved();
    if (pivot_ == value) return;
    pivot_ = value;
    Apply();
}

Vector2 RectTransform::anchoredPosition() const {
    SyncMoved();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    // Must precede the assignment. Otherwise Apply would fold a pending outside move in on top of
    // the new value: a move of 5 and a value of 20 would end at 25.
    SyncMoved();
    if (anchoredPosition_ == value) return;
    anchoredPosition_ = value;
    Apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    SyncMoved();
    return Vector3(anchoredPosition_.x, anchoredPosition_.y, localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
    SyncMoved();
    // z goes straight to the local position, as Apply carries it through unchanged.
    if (localPosition().z != value.z) {
        Vector3 local = localPosition();
        local.z = value.z;
        SetLocalPosition(local);
        appliedLocal_.z = value.z;
    }
    SetAnchoredPosition(Vector2(value.x, value.y));
}

void RectTransform::SetSizeDelta(Vector2 value) {
    SyncMoved();
    if (sizeDelta_ == value) return;
    sizeDelta_ = value;
    Apply();
}

// Distance of the lower-left corner from the lower-left anchor. Position 10, sizeDelta 100 and
// pivot 0.5 give -40, with offsetMax at 60.
Vector2 RectTransform::offsetMin() const {
    SyncMoved();
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    const Vector2 offset = value - offsetMin();
    if (offset == Vector2()) return;
    // Size and position change together so that the opposite corner stays put. Raising offsetMin
    // from -40 to -20 turns size 100 into 80 and position 10 into 20, leaving offsetMax at 60.
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::One() - pivot_);
    Apply();
}

Vector2 RectTransform::offsetMax() const {
    SyncMoved();
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    const Vector2 offset = value - offsetMax();
    if (offset == Vector2()) return;
    // Mirror case: raising offsetMax from 60 to 80 makes the size 120 and the position 20, so
    // offsetMin stays at -40.
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    Apply();
}

void RectTransform::SetAnchorsAndPivot(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
    SyncMoved();
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax && pivot_ == pivot) return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    pivot_ = pivot;
    Apply();
}

// Sets four inputs with a single Apply, so components are not told of half-finished layouts in
// between.
void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    SyncMoved();
    if (anchorMin_ == anchorMin && anchorMax_ == anchorMax && anchoredPosition_ == anchoredPosition &&
        sizeDelta_ == sizeDelta)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncMoved();
    const int a = axis == Axis::Horizontal ? 0 : 1;
    const Vector2 parentSize = parentRectInParentSpace().Size();
    Vector2 delta = sizeDelta_;
    // Solves Apply's size formula for sizeDelta: size 150 in a parent 200 wide with anchors 0 and
    // 0.5 needs 50.
    AxisOf(delta, a) = size - AxisOf(parentSize, a) * (AxisOf(anchorMax_, a) - AxisOf(anchorMin_, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    SyncMoved();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, position = anchoredPosition_, delta = sizeDelta_;
    AxisOf(anchorMin, axis) = anchor;
    AxisOf(anchorMax, axis) = anchor;
    AxisOf(delta, axis) = size;
    const float pivot = AxisOf(pivot_, axis);
    // The position is that of the pivot, not the edge. Size 100, inset 10 and pivot 0.5 give 60
    // from the left edge and -60 from the right.
    AxisOf(position, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    SetLayout(anchorMin, anchorMax, position, delta);
}

// Order is bottom-left, top-left, top-right, bottom-right; GetWorldCorners keeps it.
void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect_;
    corners[0] = Vector3(r.XMin(), r.YMin(), 0);
    corners[1] = Vector3(r.XMin(), r.YMax(), 0);
    corners[2] = Vector3(r.XMax(), r.YMax(), 0);
    corners[3] = Vector3(r.XMax(), r.YMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncMoved();
    GetLocalCorners(corners);
    const Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    std::array<Vector3, 4> out;
    GetLocalCorners(out.data());
    return out;
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> out;
    GetWorldCorners(out.data());
    return out;
}

void RectTransform::ForceUpdateRectTransforms() { Apply(); }

void RectTransform::DriveAsCanvasRoot(Vector2 size, Vector3 worldCenter, Quaternion worldRotation, float scale) {
    SyncMoved();
    Vector3 local = worldCenter;
    Quaternion localRotation = worldRotation;
    Vector3 localScale(scale, scale, scale);
    if (Transform* p = parent()) {
        local = p->InverseTransformPoint(worldCenter);
        localRotation = Quaternion::Inverse(p->rotation()) * worldRotation;
        const Vector3 ps = p->lossyScale();
        // A parent axis scaled to zero gives 0 instead of a division by zero. Scale 2 under a
        // parent scale of 4 gives 0.5.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        localScale = Vector3(div(scale, ps.x), div(scale, ps.y), div(scale, ps.z));
    }
    if (!(localRotation == this->localRotation())) SetLocalRotation(localRotation);
    if (!(localScale == this->localScale())) SetLocalScale(localScale);
    if (!(local == localPosition())) SetLocalPosition(local);
    appliedLocal_ = local;
    anchorMin_ = Vector2();
    anchorMax_ = Vector2();
    pivot_ = Vector2(0.5f, 0.5f);
    sizeDelta_ = size;
    // Worked back from the placed position so that Apply arrives at the same spot. The anchors and
    // pivot must already be set, because AnchorReference reads them.
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(parentRectInParentSpace());
    Apply();
}

void RectTransform::TakeOver(Transform& previous) {
    Transform::TakeOver(previous);
    // The old local position is kept: it becomes the anchored position under the current parent.
    const Vector3 local = localPosition();
    appliedLocal_ = local;
    const Rect parentRect = parentRectInParentSpace();
    const Vector2 size = Vector2::Scale(parentRect.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    rect_ = Rect(-Vector2::Scale(pivot_, size), size);
    anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(parentRect);
    ++rectVersion_;
    // rect_ was written directly above, so a later Apply would find it unchanged and stop; the
    // children are laid out here instead.
    for (Transform* child : Children())
        if (auto* rectChild = dynamic_cast<RectTransform*>(child)) rectChild->Apply();
}

void RectTransform::OnTransformParentChanged() {
    const Vector3 local = localPosition();
    // If the local position did not change, this branch is skipped and Apply places the object at
    // its existing anchored position under the new parent.
    if (!SameXY(local, appliedLocal_)) {
        // SetParent kept the world position: the anchored position follows from where the object now is.
        appliedLocal_ = local;
        anchoredPosition_ = Vector2(local.x, local.y) - AnchorReference(parentRectInParentSpace());
    }
    Apply();
}

void RectTransform::Fields(FieldVisitor& visitor) {
    SyncMoved();
    const bool reading = visitor.IsReading();
    constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    // NaN marks the field as absent: if it survives the reading, the document gave no
    // anchoredPosition.
    if (reading) anchoredPosition_ = Vector2(kUnset, kUnset);
    Transform::Fields(visitor);
    visitor.Field("anchorMin", anchorMin_);
    visitor.Field("anchorMax", anchorMax_);
    visitor.Field("anchoredPosition", anchoredPosition_);
    visitor.Field("sizeDelta", sizeDelta_);
    visitor.Field("pivot", pivot_);
    if (!reading) return;
    const Vector3 local = localPosition();
    if (std::isnan(anchoredPosition_.x) || std::isnan(anchoredPosition_.y)) {
        // A document that places the object by localPosition only; with neither, it sits on its anchors.
        anchoredPosition_ = readPositionFromDocument()
                                ? Vector2(local.x, local.y) - AnchorReference(parentRectInParentSpace())
                                : Vector2(0, 0);
    }
    // Marks the loaded position as accounted for; otherwise Apply would take it for an outside
    // move and add it to anchoredPosition_.
    appliedLocal_ = local;
    Apply();
}

}  // namespace engine
