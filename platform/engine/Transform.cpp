/*
 * Keeps the scene tree as parent and child pointers and stores only the local pose. World values
 * are computed on demand by walking up the parents, and the world setters convert into the
 * parent's space and then use the local setters. Each pose change ends in Touch, which raises the
 * version and requests a redraw. Objects without a parent are listed by Runtime instead of in a
 * children_ list, so hierarchy edits have to handle both cases.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"
#include "platform/engine/Redraw.h"
#include "platform/engine/RefField.h"
#include "platform/engine/Runtime.h"

namespace engine {

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform: child index " + std::to_string(index) + " out of range on '" + name() + "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Counting itself as a child lets SetParent refuse both a cycle and a transform under itself with
// one test. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// The order matters: read the world pose, move the links, write the pose back, refresh activity,
// and only then run the callbacks, so they see the finished tree.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Transform: cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
        return;
    }
    auto& runtime = Runtime::Get();
    Vector3 worldPos;
    Quaternion worldRot;
    Vector3 worldScale;
    // Has to happen before parent_ changes, because these getters walk the current parent chain.
    if (worldPositionStays) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    Transform* oldParent = parent_;
    runtime.NoteHierarchyChanged();
    // An object is listed either in its parent's children_ or among the scene's roots, so it
    // leaves one list here and enters one below.
    if (oldParent) {
        std::erase(oldParent->children_, this);
    } else {
        runtime.RemoveRoot(gameObject());
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        runtime.MoveToScene(gameObject(), parent->gameObject()->sceneHandle_);
    } else {
        // A detached object stays in the scene it was in and becomes a root there.
        runtime.AddRoot(gameObject(), gameObject()->sceneHandle_);
    }
    if (worldPositionStays) {
        // Works out local values against the new parent: world x 5 under an unrotated, unscaled
        // parent at x 3 is stored as local x 2.
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Scale can only be matched exactly without rotation or shear in the parents.
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
        // A parent scale of 0 cannot be undone, so the result is 0 rather than infinity or NaN.
        // World scale 2 under a parent scale of 4 gives 0.5.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        SetLocalScale(Vector3(div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)));
    }
    // Needed when the local pose is kept: no setter ran, yet the world pose may differ under the
    // new parent.
    Touch();
    runtime.RefreshActivity(gameObject());
    // If this transform is no longer alive here, neither its own callbacks nor those of the two
    // parents run.
    if (!IsAlive()) return;
    for (Component* c : gameObject()->Components()) c->OnTransformParentChanged();
    if (oldParent && oldParent->IsAlive())
        for (Component* c : oldParent->gameObject()->Components()) c->OnTransformChildrenChanged();
    if (parent && parent->IsAlive())
        for (Component* c : parent->gameObject()->Components()) c->OnTransformChildrenChanged();
}

// Loops over a copy, since each SetParent erases the child from children_. The children keep their
// world pose.
void Transform::DetachChildren() {
    auto children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    auto* roots = Runtime::Get().RootsOf(gameObject()->sceneHandle_);
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), gameObject());
    // A root that is not in its scene's list reports 0.
    return it == roots->end() ? 0 : static_cast<int>(it - roots->begin());
}

void Transform::SetSiblingIndex(int index) {
    // One generic helper for both lists: a parent holds transforms, while the root list holds game
    // objects.
    auto move = [&](auto& list, auto item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        Runtime::Get().NoteHierarchyChanged();
        list.erase(it);
        // The index counts positions after the item is taken out: moving A to 1 in A, B, C leaves
        // B, C and then gives B, A, C. The shortened size is therefore a valid last slot.
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (parent_) {
        move(parent_->children_, this);
        parent_->Touch();
        // Runs even if the index stayed the same; reordering roots has no such callback.
        for (Component* c : parent_->gameObject()->Components()) c->OnTransformChildrenChanged();
    } else if (auto* roots = Runtime::Get().RootsOf(gameObject()->sceneHandle_)) {
        move(*roots, gameObject());
    }
    Touch();
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the last slot.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one level per path part and takes the first child with that name, without
// backtracking: if the first "A" has no "B", "A/B" gives null even when a second "A" has one.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    std::size_t start = 0;
    while (t && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Empty parts are skipped, so "/A//B" finds the same as "A/B".
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (Transform* child : t->children_)
                if (child->gameObject()->name() == part) {
                    next = child;
                    break;
                }
            t = next;
        }
        start = end + 1;
    }
    // A path without any names never leaves this transform and counts as not found.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// Raises only this transform's counter; the children's counters stay as they are when a parent
// moves. Setters call it even if the new value equals the old one.
void Transform::Touch() {
    ++version_;
    hasChanged = true;
    Redraw::Request();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The parent's matrix stands on the left, so a point goes through the local pose first and
    // then up the chain.
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }

Vector3 Transform::position() const {
    // Uses the parent's matrix alone, as a transform's own rotation and scale do not move its
    // origin.
    return parent_ ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local. Quaternion products do not commute, so the inverse has
    // to be on the left.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

// Multiplies scales per axis up the chain and ignores rotation: 2 under 0.5 gives 1.
Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->lossyScale();
    return Vector3(p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// In Self space the delta is turned by the world rotation but not scaled, so its length is in
// world units.
void Transform::Translate(const Vector3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(position() + rotation() * delta);
    else
        SetPosition(position() + delta);
}

// Multiplying on the right turns about the transform's own axes, on the left about the world axes.
void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion r = Quaternion::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * rotation());
}

// Serves both reading and writing: the visitor gets local copies, which are stored back only when
// reading.
void Transform::Fields(FieldVisitor& visitor) {
    const bool reading = visitor.IsReading();
    // While reading, a NaN that survives the visit means the document has no position.
    constexpr float kUnset = std::numeric_limits<float>::quiet_NaN();
    Vector3 position = reading ? Vector3(kUnset, kUnset, kUnset) : localPosition_;
    // Rotation and scale start from the current values, so a field the visitor leaves untouched
    // changes nothing.
    Quaternion rotation = localRotation_;
    Vector3 scale = localScale_;
    visitor.Field("localPosition", position);
    visitor.Field("localRotation", rotation);
    visitor.Field("localScale", scale);
    if (reading) {
        // Remembered for subclasses, which ask through readPositionFromDocument(); without a
        // position the old one stays.
        readPosition_ = !std::isnan(position.x);
        if (readPosition_) localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
        Touch();
    }
}

// The old transform gives up its children but keeps its own parent_ pointer. Root lists need no
// update because they hold game objects, not transforms.
void Transform::TakeOver(Transform& previous) {
    Runtime::Get().NoteHierarchyChanged();
    parent_ = previous.parent_;
    children_ = std::move(previous.children_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    previous.children_.clear();
    for (Transform* child : children_) child->parent_ = this;
    // Replaces the pointer in place, which keeps the sibling index.
    if (parent_) std::replace(parent_->children_.begin(), parent_->children_.end(), &previous, this);
    localPosition_ = previous.localPosition_;
    localRotation_ = previous.localRotation_;
    localScale_ = previous.localScale_;
    awoken_ = previous.awoken_;
    started_ = previous.started_;
    Touch();
}

}  // namespace engine
