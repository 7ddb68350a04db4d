#pragma once
// RectTransform: the transform of UI objects — a rectangle placed by anchors within its parent's rectangle.
//
// What a caller must know:
// - Adding a RectTransform to a game object replaces its plain Transform (parent, children and pose are
//   kept; the anchored position is derived from the old local position). RectTransform::Create makes a
//   fresh UI object in one call.
// - anchorMin/anchorMax are fractions of the parent's rect (0,0 bottom-left, 1,1 top-right); pivot is a
//   fraction of this rect; anchoredPosition is the pivot's offset from the anchor reference point;
//   sizeDelta is the size beyond the anchors' span: size = parentSize * (anchorMax - anchorMin) + sizeDelta.
//   offsetMin/offsetMax are the corners' offsets from the anchor corners (another view of the same data).
// - rect() is in local space, relative to the pivot: (-pivot * size, size).
// - Layout is applied at once (not lazily): every setter updates localPosition, and a change of this
//   rect's size or pivot re-lays out the child RectTransforms and raises
//   UIBehaviour::OnRectTransformDimensionsChange on the objects whose rect changed. So reads are always
//   current, and the world pose follows from the ordinary Transform chain.
// - A RectTransform whose parent is not a RectTransform lays out against an empty parent rect at the
//   parent's origin (size = sizeDelta, localPosition = anchoredPosition). A root Canvas drives its own
//   RectTransform (size, position, scale): see Canvas.
// - Moving the transform directly (SetLocalPosition, SetPosition, tweens) moves the anchored position by
//   the same amount; the change is picked up by the next read or layout of this RectTransform.
// - SetParent(p, false) keeps anchoredPosition (the rect re-lays out in the new parent); SetParent(p)
//   (world position stays) keeps the world position by adjusting anchoredPosition. sizeDelta is kept
//   either way.
// - Setters request a redraw. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/RefField.h"
#include "platform/engine/Transform.h"
#include "platform/store/Math.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    // A new game object with a RectTransform, under parent (nullptr: a root in the active scene), with
    // Unity-like defaults: anchors and pivot at the centre, size 100 x 100, at the anchors.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // anchoredPosition with localPosition.z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the upper-right
    // anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    // Sets several fields with a single re-layout (for layout groups and canvases).
    void SetAnchorsAndPivot(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot);
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);

    // In local space, relative to the pivot.
    Rect rect() const { return rect_; }
    // The parent's rect in the parent's local space (empty at the origin without a RectTransform parent).
    Rect parentRectInParentSpace() const;
    RectTransform* parentRectTransform() const;

    // Makes the size along axis exactly `size`, keeping the anchors (changes sizeDelta).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this rect to one parent edge (both anchors on that edge along the edge's axis), `inset` from
    // it, `size` long along that axis. The pivot is kept.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners bottom-left, top-left, top-right, bottom-right (clockwise from the bottom-left).
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const;

    // Picks up a direct move of the transform now (reads do this by themselves).
    void ForceUpdateRectTransforms();
    // Increases whenever rect() changes (size or pivot).
    std::uint64_t rectVersion() const { return rectVersion_; }

    void Fields(FieldVisitor& visitor) override;

    // ---- used by Canvas ----
    // Drives a root canvas's rect: size in canvas units, world pose of its centre, uniform scale.
    void DriveAsCanvasRoot(Vector2 size, Vector3 worldCenter, Quaternion worldRotation, float scale);

protected:
    void TakeOver(Transform& previous) override;
    void OnTransformParentChanged() override;

private:
    // Adopts a direct change of localPosition into anchoredPosition.
    void SyncMoved() const;
    // Anchor reference point in the parent's space for the current anchors and pivot.
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Recomputes rect and local position from the fields and the parent; re-lays out children and raises
    // the dimension hook when the rect changed.
    void Apply();
    void NotifyDimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect rect_{-50.0f, -50.0f, 100.0f, 100.0f};
    // The local position this RectTransform last wrote; a different one means someone moved it.
    mutable Vector3 appliedLocal_;
    std::uint64_t rectVersion_ = 1;
};

template <>
struct EnumNames<RectTransform::Axis> {
    static constexpr std::string_view names[] = {"Horizontal", "Vertical"};
};
template <>
struct EnumNames<RectTransform::Edge> {
    static constexpr std::string_view names[] = {"Left", "Right", "Top", "Bottom"};
};

}  // namespace engine
