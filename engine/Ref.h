#pragma once
// Reference-counted object base, the autorelease pool and a retaining smart handle.
//
// Objects start with a count of one. `autorelease` hands that reference to the pool, which
// releases everything it holds once per frame (the director drains it at the end of a frame).
#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref() = default;
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

private:
    unsigned referenceCount_ = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void addObject(Ref* object);
    // Releases every object handed over so far; objects autoreleased while draining are
    // kept for the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Retains what it holds and releases it when it goes away (for engine-internal ownership).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor)
        if (p_) p_->retain();
    }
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
    void reset(T* p = nullptr) { *this = RefPtr(p); }

private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const RefPtr<T>& a, const U* b) {
    return a.get() == b;
}

}  // namespace eng

// `static T* create()`: new, init(), autorelease; null (and nothing leaked) when init fails.
#define ENG_CREATE_FUNC(T)         \
    static T* create() {           \
        T* object = new T();       \
        if (object->init()) {      \
            object->autorelease(); \
            return object;         \
        }                          \
        object->release();         \
        return nullptr;            \
    }
