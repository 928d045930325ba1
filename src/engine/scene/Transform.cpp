/*
 * Keeps the transform tree and turns local poses into world poses on demand. Setters store local
 * values and mark the subtree dirty; the matrix is rebuilt on the next read, pulling the ancestors
 * up to date first. World setters convert to local space through the parent and then use the local
 * setters. Siblings live in the parent's child list, or in the world's root list when there is no
 * parent, and reparenting moves the transform between these lists.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/TransformWatch.h"
#include "engine/scene/World.h"

namespace eng {

// Stop unlinks the watch from watches_, so the loop ends, and no watch keeps a pointer to a dead
// transform.
Transform::~Transform() {
    while (watches_) watches_->Stop();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : owner_.world().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts places after this transform has been taken out. With four siblings and index 9,
// three remain, 9 is clamped to 3 and the transform ends up last. The pose does not depend on
// sibling order, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : owner_.world().rootList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

// Each step takes the first child with the wanted name and does not go back to try a later
// namesake. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::MarkDirty() {
    // The version is raised even when the transform is dirty already, but then the walk over the
    // children is skipped. That shortcut holds because reading a child's matrix cleans its
    // ancestors first, so a clean child never sits under a dirty parent.
    ++poseVersion_;
    if (dirty_) return;  // a dirty transform's subtree is dirty already
    dirty_ = true;
    NotifyWatchers();
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::NotifyWatchers() {
    for (TransformWatchBase* w = watches_; w; w = w->next_) w->Queue();
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = q.Normalized();
    MarkDirty();
}

void Transform::ResetLocal() {
    // Written directly because the call below marks the transform dirty for all three values.
    localScale_ = Vec3::One();
    SetLocalPositionAndRotation({}, Quat::Identity());
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion cleans every dirty ancestor on the way up. Siblings and children stay
        // dirty until they are read themselves.
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
        rotationDirty_ = true;
    }
    return localToWorld_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quat Transform::rotation() const {
    // Called for its side effect: rebuilding a stale matrix sets rotationDirty_, which the next
    // test relies on.
    localToWorldMatrix();
    if (rotationDirty_) {
        worldRotation_ = parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

// Multiplies the scales axis by axis up the tree and ignores rotation, so it is exact only while
// no rotated part sits under an uneven scale. A scale of 3 under a parent of 2 gives 6.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Sets both values in one go, so the subtree is marked once.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_)
        SetLocalPositionAndRotation(parent_->InverseTransformPoint(p), parent_->rotation().Inverse() * q);
    else
        SetLocalPositionAndRotation(p, q);
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return localToWorldMatrix().Inverse().MultiplyPoint3x4(p);
}

Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return localToWorldMatrix().Inverse().MultiplyVector(v);
}

void Transform::Translate(const Vec3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulers, Space space) {
    // A turn in own axes is multiplied on the right of the local rotation, a turn in world axes on
    // the left of the world rotation.
    Quat q = Quat::Euler(eulers);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    else
        SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

// Swings the offset from the point and turns the object by the same rotation. At (1,0,0), half a
// turn about the y axis through the origin leads to (-1,0,0).
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = Quat::AngleAxis(degrees, axis);
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::Detach() {
    auto& list = parent_ ? parent_->children_ : owner_.world().rootList();
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
    parent_ = nullptr;
}

// Only links the transform in; the caller must have detached it from its old list. An index out of
// range, such as -1, appends.
void Transform::Attach(Transform* newParent, int index) {
    parent_ = newParent;
    auto& list = parent_ ? parent_->children_ : owner_.world().rootList();
    if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
    list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before Detach, while the old parent still defines it.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Detach();
    Attach(newParent, -1);
    if (worldPositionStays) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a new parent of scale 2 becomes local 3. On an axis where the
            // parent's scale is 0 the world value is kept, which avoids a division by zero.
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (parent_->rotation().Inverse() * wr).Normalized();
        } else {
            localScale_ = ws;
            localPosition_ = wp;
            localRotation_ = wr;
        }
    }
    // Needed even when the local values stay, because the new parent changes the world pose.
    MarkDirty();
    owner_.OnParentChanged();
}

}  // namespace eng
