/*
 * Holds the calls common to all object types: a reference is turned into its CFObject, whose own
 * count, type id, equality and hash give the answer. The ids from cf_register_type tell the types
 * apart at run time.
 */
#include "platform/corefoundation/CFBase.h"

#include "platform/corefoundation/CFRuntime.h"

#include <atomic>
#include <stdexcept>

namespace platform_cf {

CFTypeID cf_register_type() {
  // Starts at 1, so the first type does not get 0. Relaxed order is enough, as only the uniqueness
  // of the number matters.
  static std::atomic<CFTypeID> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace platform_cf

using platform_cf::cf_object;

extern "C" {

CFTypeRef CFRetain(CFTypeRef cf) {
  if (cf == nullptr) {
    throw std::invalid_argument("CFRetain(): null reference");
  }
  cf_object(cf)->retain();
  return cf;
}

void CFRelease(CFTypeRef cf) {
  if (cf == nullptr) {
    throw std::invalid_argument("CFRelease(): null reference");
  }
  platform_cf::CFObject* obj = cf_object(cf);
  if (obj->release()) {
    delete obj;
  }
}

CFIndex CFGetRetainCount(CFTypeRef cf) { return cf_object(cf)->count(); }

CFTypeID CFGetTypeID(CFTypeRef cf) { return cf_object(cf)->type_id(); }

Boolean CFEqual(CFTypeRef cf1, CFTypeRef cf2) {
  if (cf1 == cf2) {
    return true;
  }
  if (cf1 == nullptr || cf2 == nullptr) {
    return false;
  }
  const platform_cf::CFObject* a = cf_object(cf1);
  const platform_cf::CFObject* b = cf_object(cf2);
  // The type test comes first, so equal() is called only with an object of the same type.
  return a->type_id() == b->type_id() && a->equal(*b);
}

CFHashCode CFHash(CFTypeRef cf) { return cf_object(cf)->hash(); }

}  // extern "C"
