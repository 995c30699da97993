#pragma once
// Weak handles. Every engine object that something else may point at across a frame
// (display objects, scenes) derives from Object and gets a {slot, generation} pair in
// one registry. A Ref<T> stores that pair and resolves it on every use, so it reads
// as none as soon as its object is removed, even if the slot is reused later.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct Handle {
  uint32_t slot = 0;  // slot 0 is never used, so a default Handle is empty
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  // Packs into one integer (Box2D user data keeps this, never a pointer).
  uint64_t pack() const { return (uint64_t(generation) << 32) | slot; }
  static Handle unpack(uint64_t v) { return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)}; }
};

class Registry {
 public:
  static Handle add(Object* obj);
  static void release(Handle h);
  static Object* resolve(Handle h);
  static size_t liveCount();

 private:
  struct Entry {
    Object* obj = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Entry>& entries();
  static std::vector<uint32_t>& freeSlots();
};

class Object {
 public:
  Object() : handle_(Registry::add(this)) {}
  virtual ~Object() { invalidate(); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // True until the object is removed (its Refs read as none from then on).
  bool alive() const { return handle_.slot != 0; }

 protected:
  // Makes every Ref to this object read as none, before the memory goes. Removal
  // calls it at once; the destructor calls it in case nobody did.
  void invalidate() {
    if (handle_.slot != 0) {
      Registry::release(handle_);
      handle_ = {};
    }
  }

 private:
  Handle handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* obj) : h_(obj ? obj->handle() : Handle{}) {}
  Ref(const T& obj) : h_(obj.handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : h_(other.handle()) {}

  // The object, or nullptr once it is removed.
  T* get() const {
    Object* o = Registry::resolve(h_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const {
    T* p = get();
#ifndef NDEBUG
    if (!p) __builtin_trap();
#endif
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  Handle handle() const { return h_; }
  void reset() { h_ = {}; }
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  // Same object as a raw pointer (for identity checks only).
  bool is(const Object* o) const { return o && get() == o; }

  // A typed handle from a handle of a base; empty when the object is not a U.
  template <class U>
  Ref<U> as() const {
    U* p = dynamic_cast<U*>(get());
    return Ref<U>(p);
  }

 private:
  Handle h_;
};

}  // namespace engine
