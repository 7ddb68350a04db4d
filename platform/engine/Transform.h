#pragma once
// Transform: position, rotation and scale of a game object, and its place in the scene tree.
//
// - Children are ordered; the sibling index is the position among the parent's children (or among the
//   scene's root objects for a root).
// - SetParent keeps the world pose by default (worldPositionStays), as scene code expects.
// - Reparenting moves the child into the parent's scene and updates activity in the hierarchy.
// - Every change bumps Version(), which renderers and layout use to know something moved.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/store/Math.h"

namespace engine {

class Transform : public Component {
public:
    Transform() { OptOutOfFrameCalls(); }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    void DetachChildren();

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Finds a descendant by path relative to this transform ("Panel/Button"), inactive ones included.
    Transform* Find(std::string_view path) const;

    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

    enum class Space { Self, World };
    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);

    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }

    // Set on every change; clear it to notice the next one.
    bool hasChanged = false;
    // Increases with every change of this transform's pose or of an ancestor's (through WorldVersion).
    std::uint64_t Version() const { return version_; }

    void Fields(FieldVisitor& visitor) override;

protected:
    // Copies pose and tree links into a replacement transform (RectTransform replacing Transform).
    virtual void TakeOver(Transform& previous);
    void Touch();
    // Whether the last Fields read found a "localPosition" in the document.
    bool readPositionFromDocument() const { return readPosition_; }

private:
    friend class GameObject;
    friend class Runtime;

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    bool readPosition_ = false;
};

}  // namespace engine
