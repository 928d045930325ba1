#pragma once
// Position, rotation and scale of a scene object, and its place in the tree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace eng {

class GameObject;
class TransformWatchBase;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Tree.
    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeps the world pose unless worldPositionStays is false (then the local values stay).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A direct child by name, or a relative path "Tank/TankTurret/TankTurretBarrel"; inactive included.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Local pose.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Quat::Euler(e)); }
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);
    void ResetLocal();

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f, Vec3::Up())); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(const Vec3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(const Vec3& p) const;
    // Directions ignore scale; vectors do not.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return rotation().Inverse() * d; }
    Vec3 TransformVector(const Vec3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vec3 InverseTransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulers, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::Up());
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) { LookAt(target.position(), worldUp); }

    // Rises whenever the world pose of this transform may have changed (own or an ancestor's move).
    // Reading it brings the pose up to date, so that the next move of an ancestor reaches it.
    uint32_t poseVersion() const {
        localToWorldMatrix();
        return poseVersion_;
    }
    // Queues the watches on this transform (see TransformWatch) for a change other than a move: the
    // layer, mesh or material of the object.
    void NotifyWatchers();

private:
    friend class GameObject;
    friend class World;
    friend class TransformWatchBase;
    void MarkDirty();
    void Detach();
    void Attach(Transform* newParent, int index);

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 localToWorld_;
    mutable Quat worldRotation_;
    mutable bool dirty_ = true;
    // The world rotation is worked out only when asked for: most moved parts (an animated body's
    // bones) are only drawn, which needs their matrix alone.
    mutable bool rotationDirty_ = true;
    uint32_t poseVersion_ = 1;
    // Watches are queued when the transform turns dirty; a dirty transform's watches are queued
    // already, since reading the queue brings their poses up to date.
    TransformWatchBase* watches_ = nullptr;
};

}  // namespace eng
