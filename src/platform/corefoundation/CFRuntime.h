// Internal base of every Core Foundation stand-in object (C++ only). Each type of the
// stand-in derives from CFObject, takes a type id from cf_register_type() once and
// overrides equality and hashing where they are more than identity.
#pragma once

#include "platform/corefoundation/CFBase.h"

#include <atomic>

namespace platform_cf {

class CFObject {
public:
  explicit CFObject(CFTypeID type_id) : _type_id(type_id) {}
  CFObject(const CFObject&) = delete;
  CFObject& operator=(const CFObject&) = delete;
  virtual ~CFObject() = default;

  CFTypeID type_id() const { return _type_id; }
  virtual bool equal(const CFObject& other) const { return this == &other; }
  virtual CFHashCode hash() const { return CFHashCode(reinterpret_cast<uintptr_t>(this)); }

  void retain() { _count.fetch_add(1, std::memory_order_relaxed); }
  // True when the last reference went away.
  bool release() { return _count.fetch_sub(1, std::memory_order_acq_rel) == 1; }
  long count() const { return _count.load(std::memory_order_relaxed); }
  // For objects that live for the whole process (constant strings): releases never free them.
  void make_immortal() { _count.store(1L << 40, std::memory_order_relaxed); }

private:
  std::atomic<long> _count{1};
  CFTypeID _type_id;
};

// A fresh type id, never 0. Call once per type (a function-local static).
CFTypeID cf_register_type();

inline CFObject* cf_object(CFTypeRef cf) {
  return const_cast<CFObject*>(static_cast<const CFObject*>(cf));
}

// Casts a reference to its stand-in class when it has the expected type id, else null.
template <class T>
T* cf_cast(CFTypeRef cf, CFTypeID expected) {
  if (cf == nullptr || cf_object(cf)->type_id() != expected) {
    return nullptr;
  }
  return static_cast<T*>(cf_object(cf));
}

}  // namespace platform_cf
