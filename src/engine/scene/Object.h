#pragma once
// Base of everything the engine hands out handles to, and the weak handle itself.
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

// Shared between an object and its handles; cleared when the object is destroyed.
struct LifeToken {
    class Object* object = nullptr;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
    virtual ~Object() { life_->object = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& life() const { return life_; }
    // The registered class name ("CharacterMotor"), or the C++ name for unregistered classes.
    std::string_view ClassName() const;

private:
    friend class World;  // a destroyed object reads as none before its memory goes
    std::shared_ptr<LifeToken> life_;
};

// Untyped part of a weak handle.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : life_(o ? o->life() : nullptr) {}
    Object* GetObject() const { return life_ ? life_->object : nullptr; }
    void Reset() { life_.reset(); }
    // The caller guarantees that o has the handle's type (reflection checks it).
    void SetObject(const Object* o) { life_ = o ? o->life() : nullptr; }

protected:
    std::shared_ptr<LifeToken> life_;
};

// A weak handle: reads as none once its target is destroyed.
template <class T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* t) : RefBase(t) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : RefBase(o.Get()) {}

    // Handles are only ever set to objects of type T, so the cast is static.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return GetObject() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Ref& operator=(const T* t) {
        SetObject(t);
        return *this;
    }
};

}  // namespace eng
