/*
 * Keeps lists of retained objects behind the CFArray calls. A reference is really a CFObject
 * pointer: creation casts to it, and as_array casts back after checking the type id, so the
 * accessors answer 0 or null for null or another kind of object. A copy takes its own retains, and
 * none of these calls changes an array once it is made.
 */
#include "platform/corefoundation/CFArray.h"

#include "platform/corefoundation/CFRuntime.h"

#include <vector>

namespace {

CFTypeID array_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

class Array : public platform_cf::CFObject {
public:
  Array(const void** values, CFIndex n) : CFObject(array_type_id()), _values(values, values + n) {
    for (const void* v : _values) CFRetain(v);
  }
  ~Array() override {
    for (const void* v : _values) CFRelease(v);
  }
  std::vector<const void*> _values;
};

const Array* as_array(CFArrayRef a) {
  const auto* o = static_cast<const platform_cf::CFObject*>(static_cast<const void*>(a));
  return o != nullptr && o->type_id() == array_type_id() ? static_cast<const Array*>(o) : nullptr;
}

}  // namespace

extern "C" {

// Recognised by its address alone; retaining and releasing are built into Array.
const CFArrayCallBacks kCFTypeArrayCallBacks = {0};

CFTypeID CFArrayGetTypeID(void) { return array_type_id(); }

CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues, const CFArrayCallBacks* callBacks) {
  if (numValues < 0 || (numValues > 0 && values == nullptr) || callBacks != &kCFTypeArrayCallBacks) return nullptr;
  // Checked before the object is built, since CFRetain throws on null and would leave the values
  // already retained with no release.
  for (CFIndex i = 0; i < numValues; ++i) {
    if (values[i] == nullptr) return nullptr;
  }
  return reinterpret_cast<CFArrayRef>(static_cast<platform_cf::CFObject*>(new Array(values, numValues)));
}

CFIndex CFArrayGetCount(CFArrayRef theArray) {
  const Array* a = as_array(theArray);
  return a != nullptr ? CFIndex(a->_values.size()) : 0;
}

const void* CFArrayGetValueAtIndex(CFArrayRef theArray, CFIndex idx) {
  const Array* a = as_array(theArray);
  if (a == nullptr || idx < 0 || idx >= CFIndex(a->_values.size())) return nullptr;
  return a->_values[std::size_t(idx)];
}

CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex capacity, CFArrayRef theArray) {
  const Array* a = as_array(theArray);
  if (a == nullptr || capacity < 0 || (capacity > 0 && capacity < CFIndex(a->_values.size()))) return nullptr;
  // The constructor takes a non-const pointer, which this local copy supplies; the retains are
  // taken by the new Array.
  std::vector<const void*> values = a->_values;
  return reinterpret_cast<CFMutableArrayRef>(
      static_cast<platform_cf::CFObject*>(new Array(values.data(), CFIndex(values.size()))));
}

}  // extern "C"
