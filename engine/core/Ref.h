// Reference counting for everything the engine owns: nodes, actions, textures.
// An object starts with one reference; autorelease() hands that reference to the
// current pool, which drops it at the end of the frame. WeakRef<T> lets timers,
// actions and touch handlers hold an object they may outlive and see that it is gone.
// Depends on nothing but the standard library; must never call into rendering or I/O.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release();
    Ref* autorelease();
    uint32_t referenceCount() const { return refCount_; }

    // Shared flag that turns false when this object is destroyed.
    const std::shared_ptr<bool>& lifeFlag();

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t refCount_ = 1;
    std::shared_ptr<bool> alive_;
};

// Holds a pointer without owning it, and knows when the object has died.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* obj) { reset(obj); }
    void reset(T* obj = nullptr) {
        obj_ = obj;
        alive_ = obj ? static_cast<Ref*>(obj)->lifeFlag() : nullptr;
    }
    T* get() const { return (alive_ && *alive_) ? obj_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }

private:
    T* obj_ = nullptr;
    std::shared_ptr<bool> alive_;
};

// Owning smart pointer over retain/release, for members and containers.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Implicit, so that a raw node from create() is stored or passed as an owner directly.
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT(google-explicit-constructor)
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }

private:
    T* p_ = nullptr;
};

// Collects autoreleased objects; the director drains the pool once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& current();
    void add(Ref* obj) { objects_.push_back(obj); }
    void drain();
    bool contains(const Ref* obj) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool draining_ = false;
};

// Two-phase construction helper: new, init, autorelease; a failed init yields null.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace eng
