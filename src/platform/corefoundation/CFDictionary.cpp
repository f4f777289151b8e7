/*
 * Keeps key and value pairs in a vector in insertion order and finds a key by a linear scan with
 * CFEqual. The dictionary owns a reference to each key and value, taken when a pair is added or
 * copied and dropped on replacement, removal or destruction. Lookups hand out the stored pointers
 * without a retain, so a caller that needs one beyond the life of its entry must retain it.
 * Nothing here locks.
 */
#include "platform/corefoundation/CFDictionary.h"

#include "platform/corefoundation/CFRuntime.h"

#include <utility>
#include <vector>

namespace {

CFTypeID dict_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

class Dict : public platform_cf::CFObject {
public:
  Dict() : CFObject(dict_type_id()) {}
  ~Dict() override {
    for (auto& kv : _entries) {
      CFRelease(kv.first);
      CFRelease(kv.second);
    }
  }
  long find(CFTypeRef key) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (CFEqual(_entries[i].first, key)) return long(i);
    }
    return -1;
  }
  bool equal(const CFObject& other) const override {
    if (other.type_id() != type_id()) return false;
    const Dict& o = static_cast<const Dict&>(other);
    if (o._entries.size() != _entries.size()) return false;
    // Keys are unique within a dictionary, so equal sizes plus a match for each key prove
    // equality, whatever the insertion order.
    for (const auto& kv : _entries) {
      const long i = o.find(kv.first);
      if (i < 0 || !CFEqual(o._entries[std::size_t(i)].second, kv.second)) return false;
    }
    return true;
  }
  // Equal dictionaries have equal counts, so this is a valid hash that does not depend on order;
  // dictionaries of the same size collide.
  CFHashCode hash() const override { return CFHashCode(_entries.size()); }
  std::vector<std::pair<CFTypeRef, CFTypeRef>> _entries;
};

Dict* as_dict(CFTypeRef d) { return platform_cf::cf_cast<Dict>(d, dict_type_id()); }

}  // namespace

extern "C" {

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0, nullptr, nullptr, nullptr, nullptr, nullptr};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, nullptr, nullptr, nullptr, nullptr};

CFTypeID CFDictionaryGetTypeID(void) { return dict_type_id(); }

// Capacity and call-backs are ignored; every dictionary retains and compares in the same way.
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks*,
                                                 const CFDictionaryValueCallBacks*) {
  return reinterpret_cast<CFMutableDictionaryRef>(static_cast<platform_cf::CFObject*>(new Dict));
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex, CFDictionaryRef theDict) {
  Dict* src = as_dict(theDict);
  Dict* d = new Dict;
  if (src != nullptr) {
    for (const auto& kv : src->_entries) {
      // The copy is shallow: both dictionaries share the key and value objects, each holding its
      // own references.
      d->_entries.emplace_back(CFRetain(kv.first), CFRetain(kv.second));
    }
  }
  return reinterpret_cast<CFMutableDictionaryRef>(static_cast<platform_cf::CFObject*>(d));
}

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict) {
  Dict* d = as_dict(theDict);
  return d != nullptr ? CFIndex(d->_entries.size()) : 0;
}

const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key) {
  Dict* d = as_dict(theDict);
  if (d == nullptr || key == nullptr) return nullptr;
  const long i = d->find(key);
  return i < 0 ? nullptr : d->_entries[std::size_t(i)].second;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key) {
  // Works as a presence test because CFDictionarySetValue refuses null values.
  return CFDictionaryGetValue(theDict, key) != nullptr;
}

void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
  Dict* d = as_dict(theDict);
  if (d == nullptr || key == nullptr || value == nullptr) return;
  // Retained before the old value is released, so that setting the value already stored cannot
  // free it in between. On replacement the stored key stays and the caller's equal key is not
  // retained.
  CFRetain(value);
  const long i = d->find(key);
  if (i >= 0) {
    CFRelease(d->_entries[std::size_t(i)].second);
    d->_entries[std::size_t(i)].second = value;
  } else {
    d->_entries.emplace_back(CFRetain(key), value);
  }
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key) {
  Dict* d = as_dict(theDict);
  if (d == nullptr || key == nullptr) return;
  const long i = d->find(key);
  if (i < 0) return;
  CFRelease(d->_entries[std::size_t(i)].first);
  CFRelease(d->_entries[std::size_t(i)].second);
  d->_entries.erase(d->_entries.begin() + i);
}

// The arrays need room for CFDictionaryGetCount entries; index i of both belongs to the same pair.
void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values) {
  Dict* d = as_dict(theDict);
  if (d == nullptr) return;
  for (std::size_t i = 0; i < d->_entries.size(); ++i) {
    if (keys != nullptr) keys[i] = d->_entries[i].first;
    if (values != nullptr) values[i] = d->_entries[i].second;
  }
}

}  // extern "C"
