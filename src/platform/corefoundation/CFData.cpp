/*
 * Holds a byte block in a vector inside a runtime object and hands it out as an opaque reference.
 * Both create calls end in the same copying constructor, and nothing here changes the bytes
 * afterwards. The read calls go through cf_cast, and when that gives null they answer length 0 and
 * a null pointer.
 */
#include "platform/corefoundation/CFData.h"

#include "platform/corefoundation/CFRuntime.h"

#include <cstring>
#include <vector>

namespace {

CFTypeID data_type_id() {
  static const CFTypeID id = platform_cf::cf_register_type();
  return id;
}

class Data : public platform_cf::CFObject {
public:
  Data(const UInt8* bytes, CFIndex len) : CFObject(data_type_id()), _bytes(bytes, bytes + len) {}
  bool equal(const CFObject& other) const override {
    return other.type_id() == type_id() && static_cast<const Data&>(other)._bytes == _bytes;
  }
  CFHashCode hash() const override {
    CFHashCode h = 5381;
    for (UInt8 b : _bytes) h = h * 33 + b;
    return h;
  }
  std::vector<UInt8> _bytes;
};

}  // namespace

extern "C" {

CFTypeID CFDataGetTypeID(void) { return data_type_id(); }

CFDataRef CFDataCreate(CFAllocatorRef, const UInt8* bytes, CFIndex length) {
  if (length < 0 || (length > 0 && bytes == nullptr)) return nullptr;
  // A zero length may come with null bytes, so the constructor gets the address of this dummy byte
  // and copies an empty range from it.
  static const UInt8 none = 0;
  return reinterpret_cast<CFDataRef>(static_cast<platform_cf::CFObject*>(new Data(length > 0 ? bytes : &none, length)));
}

CFDataRef CFDataCreateWithBytesNoCopy(CFAllocatorRef allocator, const UInt8* bytes, CFIndex length, CFAllocatorRef bytesDeallocator) {
  if (bytesDeallocator != kCFAllocatorNull) return nullptr;
  return CFDataCreate(allocator, bytes, length);
}

CFIndex CFDataGetLength(CFDataRef theData) {
  const Data* d = platform_cf::cf_cast<Data>(theData, data_type_id());
  return d != nullptr ? CFIndex(d->_bytes.size()) : 0;
}

const UInt8* CFDataGetBytePtr(CFDataRef theData) {
  const Data* d = platform_cf::cf_cast<Data>(theData, data_type_id());
  return (d != nullptr && !d->_bytes.empty()) ? d->_bytes.data() : nullptr;
}

}  // extern "C"
