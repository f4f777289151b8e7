/*
 * Implements the base object protocol, autorelease pools, strings, arrays and a file check as
 * run-time classes over C++ objects. Each zw_class builds its class once, and constructors or
 * factories store it in isa so that messages find its methods. An object starts with an extra
 * retain count of 0, meaning one owner; a release at 0 sends dealloc, which strings and arrays
 * override to delete the C++ object. Autoreleased objects go to the top pool of the calling
 * thread's stack, where a pool stands only after init, and are released when it drains.
 */
#include "platform/cocoa/Foundation.h"

#include "platform/cocoa/CxxClass.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

using platform::cocoa::as_imp;
using platform::cocoa::msg_send;

id nsobject_init(id self, SEL) { return self; }

// Relaxed order is enough to add a reference, because the caller must already hold one that keeps
// the object alive.
id nsobject_retain(id self, SEL) {
  __atomic_add_fetch(&static_cast<NSObject*>(self)->_zw_extra_retain_count, 1, __ATOMIC_RELAXED);
  return self;
}

// The count leaves out the first owner. After creation and one retain it is 1; the first release
// brings it to 0, and the second finds 0 and sends dealloc. Sending a message, not calling
// nsobject_dealloc, lets a class's own dealloc run and destroy its C++ members.
id nsobject_release(id self, SEL) {
  NSObject* obj = static_cast<NSObject*>(self);
  if (__atomic_load_n(&obj->_zw_extra_retain_count, __ATOMIC_ACQUIRE) > 0) {
    __atomic_sub_fetch(&obj->_zw_extra_retain_count, 1, __ATOMIC_ACQ_REL);
  } else {
    msg_send<void>(self, "dealloc");
  }
  return nil;
}

NSUInteger nsobject_retain_count(id self, SEL) {
  return static_cast<NSUInteger>(static_cast<NSObject*>(self)->_zw_extra_retain_count) + 1;
}

// The caller's retain is given back when the pool drains, not here. With no pool the object is
// still returned and usable, but that retain is never dropped.
id nsobject_autorelease(id self, SEL) {
  NSAutoreleasePool* pool = NSAutoreleasePool::zw_current();
  if (pool == nullptr) {
    std::fprintf(stderr, "Cocoa stand-in: %s %p autoreleased with no pool in place - just leaking\n",
                 object_getClassName(self), static_cast<void*>(self));
  } else {
    pool->zw_add(self);
  }
  return self;
}

id nsobject_dealloc(id self, SEL) { return object_dispose(self); }

BOOL nsobject_responds(id self, SEL, SEL sel) { return class_respondsToSelector(object_getClass(self), sel); }

// Climbs from the object's own class to the root, so an instance of a subclass answers YES too.
BOOL nsobject_is_kind_of(id self, SEL, Class cls) {
  for (Class c = object_getClass(self); c != nullptr; c = class_getSuperclass(c)) {
    if (c == cls) return YES;
  }
  return NO;
}

// This code lives in bundles that hosts dlopen. The initial-exec model keeps these few bytes in
// the static TLS block: access needs no __tls_get_addr call, and the leak checker of the
// sanitized build, which misreads dynamic TLS blocks of dlopen'd modules, does not meet them.
thread_local __attribute__((tls_model("initial-exec"))) std::vector<NSAutoreleasePool*> pool_stack;

// Set when the thread's pool stack is destroyed: a pool released later (the process's pool, at
// exit, after the main thread's thread-local objects) frees its objects without the stack.
thread_local __attribute__((tls_model("initial-exec"))) bool pool_stack_gone_flag = false;
// Calling the empty arm uses the thread-local object, which makes the thread construct it and so
// run its destructor at thread exit. The flag it sets is a plain bool with no destructor, so it
// can still be read afterwards.
struct PoolStackEnd {
  void arm() {}
  ~PoolStackEnd() { pool_stack_gone_flag = true; }
};
thread_local __attribute__((tls_model("initial-exec"))) PoolStackEnd pool_stack_end;

}  // namespace

// ---- NSObject

Class NSObject::zw_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(nullptr, "NSObject", 0);
    // The alignment is given as a power of two, so 3 means 8 bytes. Instance variables can be
    // added only before objc_registerClassPair, so this must come first.
    class_addIvar(c, "_zw_extra_retain_count", sizeof(NSInteger), 3, "q");
    class_addMethod(c, sel_registerName("init"), as_imp(nsobject_init), "@16@0:8");
    class_addMethod(c, sel_registerName("retain"), as_imp(nsobject_retain), "@16@0:8");
    class_addMethod(c, sel_registerName("release"), as_imp(nsobject_release), "v16@0:8");
    class_addMethod(c, sel_registerName("retainCount"), as_imp(nsobject_retain_count), "Q16@0:8");
    class_addMethod(c, sel_registerName("autorelease"), as_imp(nsobject_autorelease), "@16@0:8");
    class_addMethod(c, sel_registerName("dealloc"), as_imp(nsobject_dealloc), "v16@0:8");
    class_addMethod(c, sel_registerName("respondsToSelector:"), as_imp(nsobject_responds), "c24@0:8:16");
    class_addMethod(c, sel_registerName("isKindOfClass:"), as_imp(nsobject_is_kind_of), "c24@0:8#16");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

// class_createInstance zeroes the instance variables, so the extra retain count starts at 0: one
// owner.
NSObject* NSObject::alloc() { return static_cast<NSObject*>(class_createInstance(zw_class(), 0)); }

namespace {
// Makes the root class known by name before anyone asks objc_getClass for it.
const Class nsobject_at_load = NSObject::zw_class();
}  // namespace

// ---- NSAutoreleasePool

Class NSAutoreleasePool::zw_class() {
  static Class cls = []() {
    Class c = platform::cocoa::make_cxx_class("NSAutoreleasePool", NSObject::zw_class(), sizeof(NSAutoreleasePool));
    class_addMethod(c, sel_registerName("dealloc"), as_imp(dealloc_imp), "v16@0:8");
    // Overriding release as well as dealloc makes one release drain the pool at once, whatever its
    // retain count.
    class_addMethod(c, sel_registerName("release"), as_imp(release_imp), "v16@0:8");
    class_addMethod(c, sel_registerName("drain"), as_imp(release_imp), "v16@0:8");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

NSAutoreleasePool::NSAutoreleasePool() {
  isa = zw_class();
  _zw_extra_retain_count = 0;
}

namespace {

// Freed pools, up to MAX_SPARE of them, each with room for up to MAX_ROOM objects kept.
class SparePools {
public:
  static constexpr int MAX_SPARE = 16;
  static constexpr std::size_t MAX_ROOM = 4096;

  // Threads share the list: a pool drained on one may be handed out on another.
  std::mutex mutex;
  // Head of a list linked through _next_spare; null when no pool is kept.
  NSAutoreleasePool* spare = nullptr;
  int nbr_spare = 0;
};

SparePools& spare_pools() {
  static SparePools* pools = new SparePools;  // never destroyed: the process's pool drains at exit
  return *pools;
}

}  // namespace

// A reused pool was emptied by drain but may keep its vector's capacity, which saves allocations.
// It receives no autoreleased objects through zw_current until init pushes it.
NSAutoreleasePool* NSAutoreleasePool::alloc() {
  SparePools& s = spare_pools();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (NSAutoreleasePool* p = s.spare) {
      s.spare = p->_next_spare;
      --s.nbr_spare;
      p->_next_spare = nullptr;
      p->_pushed_flag = false;
      p->_zw_extra_retain_count = 0;
      return p;
    }
  }
  return new NSAutoreleasePool;
}

NSAutoreleasePool* NSAutoreleasePool::init() {
  if (pool_stack_gone_flag) return this;
  pool_stack.push_back(this);
  pool_stack_end.arm();  // made after the stack, so destroyed before it
  _pushed_flag = true;
  return this;
}

NSAutoreleasePool* NSAutoreleasePool::zw_current() {
  return pool_stack_gone_flag || pool_stack.empty() ? nullptr : pool_stack.back();
}

// Ends the pool: it is either put on the spare list or deleted, so the caller must not use the
// pointer again.
void NSAutoreleasePool::drain() {
  // The stack object no longer exists in this case; clearing the flag keeps both stack blocks
  // below from touching it.
  if (pool_stack_gone_flag) _pushed_flag = false;
  if (_pushed_flag) {
    // Pools pushed later are drained first. With A, B, C on the stack, draining A drains C, then
    // B, and stops when A is on top. The search ends the loop if this pool is not on the calling
    // thread's stack, so unrelated pools are left alone.
    while (!pool_stack.empty() && pool_stack.back() != this &&
           std::find(pool_stack.begin(), pool_stack.end(), this) != pool_stack.end()) {
      pool_stack.back()->drain();
    }
  }
  // Objects released here may autorelease others into this pool: they are released in turn, after
  // the ones before them.
  static const SEL release = sel_registerName("release");
  // Indexing with a fresh size test is needed because a release may append to the vector and move
  // its storage, which would invalidate an iterator.
  for (std::size_t i = 0; i < _obj_arr.size(); ++i) {
    id obj = _obj_arr[i];
    msg_send<void>(obj, release);
  }
  _obj_arr.clear();
  // The pool leaves the stack only after the loop, so that objects autoreleased during it could
  // still land here.
  if (_pushed_flag) {
    const auto it = std::find(pool_stack.begin(), pool_stack.end(), this);
    if (it != pool_stack.end()) {
      pool_stack.erase(it);
    }
  }
  _pushed_flag = false;
  // clear keeps the capacity, so a vector with room for more than 4096 objects is swapped for an
  // empty one to give back its memory.
  if (_obj_arr.capacity() > SparePools::MAX_ROOM) std::vector<id>().swap(_obj_arr);
  SparePools& s = spare_pools();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.nbr_spare < SparePools::MAX_SPARE) {
      _next_spare = s.spare;
      s.spare = this;
      ++s.nbr_spare;
      return;
    }
  }
  delete this;
}

id NSAutoreleasePool::dealloc_imp(id self, SEL) {
  static_cast<NSAutoreleasePool*>(self)->drain();
  return nil;
}

id NSAutoreleasePool::release_imp(id self, SEL) {
  static_cast<NSAutoreleasePool*>(self)->drain();
  return nil;
}

// ---- NSString

Class NSString::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSString", NSObject::zw_class(), sizeof(NSString), as_imp(dealloc_imp));
  return cls;
}

NSString::NSString() {
  isa = zw_class();
  _zw_extra_retain_count = 0;
}

NSString* NSString::alloc() { return new NSString; }

id NSString::dealloc_imp(id self, SEL) {
  delete static_cast<NSString*>(self);
  return nil;
}

NSString* NSString::initWithUTF8String(const char* txt_ptr) {
  if (txt_ptr == nullptr) {
    release();
    return nullptr;
  }
  return initWithBytes_length_encoding(txt_ptr, std::char_traits<char>::length(txt_ptr), NSUTF8StringEncoding);
}

// On failure the receiver is released, so callers must go on with the returned pointer, not the
// one they called on. A null pointer is refused unless len is 0.
NSString* NSString::initWithBytes_length_encoding(const void* byte_ptr, NSUInteger len, NSStringEncoding enc) {
  const char* ptr = static_cast<const char*>(byte_ptr);
  if ((ptr == nullptr && len != 0) || !platform::cocoa::decode_text(ptr, len, enc, _utf8)) {
    release();
    return nullptr;
  }
  return this;
}

NSString* NSString::stringWithCString_encoding(const char* txt_ptr, NSStringEncoding enc) {
  if (txt_ptr == nullptr) return nullptr;
  NSString* s = alloc()->initWithBytes_length_encoding(txt_ptr, std::char_traits<char>::length(txt_ptr), enc);
  return (s != nullptr) ? s->autorelease() : nullptr;
}

// The UTF-8 result points into the string itself. Other encodings share the _encoded buffer, so a
// later call for one of them can overwrite or move an earlier result.
const char* NSString::cStringUsingEncoding(NSStringEncoding enc) const {
  if (enc == NSUTF8StringEncoding) {
    return _utf8.c_str();
  }
  return platform::cocoa::encode_text(_utf8, enc, _encoded) ? _encoded.c_str() : nullptr;
}

// max_len counts the terminating zero: "abc" in UTF-8 needs 4, and 3 gives NO. On NO the buffer is
// left untouched.
BOOL NSString::getCString_maxLength_encoding(char* buf, NSUInteger max_len, NSStringEncoding enc) const {
  std::string out;
  if (buf == nullptr || !platform::cocoa::encode_text(_utf8, enc, out) || out.size() >= max_len) {
    return NO;
  }
  std::memcpy(buf, out.c_str(), out.size() + 1);
  return YES;
}

// Counts UTF-16 units, not bytes or characters: U+00E9 takes two UTF-8 bytes but counts 1, while
// U+1F600 takes four and counts 2.
NSUInteger NSString::length() const { return platform::cocoa::utf8_to_utf16(_utf8).size(); }

NSString* NSString::zw_make(const std::string& utf8) {
  NSString* s = alloc()->initWithBytes_length_encoding(utf8.data(), utf8.size(), NSUTF8StringEncoding);
  return (s != nullptr) ? s->autorelease() : nullptr;
}

// Subclasses of NSString count as strings; nil has no class, so the loop is skipped and the answer
// is false.
bool NSString::zw_is_string(id obj) {
  for (Class c = object_getClass(obj); c != nullptr; c = class_getSuperclass(c)) {
    if (c == zw_class()) {
      return true;
    }
  }
  return false;
}

// ---- NSArray

Class NSArray::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSArray", NSObject::zw_class(), sizeof(NSArray), as_imp(dealloc_imp));
  return cls;
}

// Elements are retained here and released by the destructor. The array itself is autoreleased, so
// a caller keeping it past the current pool must retain it.
NSArray* NSArray::zw_make(const std::vector<id>& obj_arr) {
  NSArray* a = new NSArray;
  a->isa = zw_class();
  a->_zw_extra_retain_count = 0;
  for (id obj : obj_arr) {
    a->_obj_arr.push_back(msg_send(obj, "retain"));
  }
  return static_cast<NSArray*>(a->autorelease());
}

NSArray::~NSArray() {
  for (id obj : _obj_arr) {
    msg_send<void>(obj, "release");
  }
}

id NSArray::dealloc_imp(id self, SEL) {
  delete static_cast<NSArray*>(self);
  return nil;
}

// The element is returned without an extra retain. The index is unsigned, so a negative value
// passed in becomes huge and aborts as well.
id NSArray::objectAtIndex(NSUInteger index) const {
  if (index >= _obj_arr.size()) {
    std::fprintf(stderr, "Cocoa stand-in: -[NSArray objectAtIndex:]: index %lu beyond bounds [0 .. %zu]\n",
                 index, _obj_arr.size());
    std::abort();
  }
  return _obj_arr[index];
}

// ---- NSFileManager

Class NSFileManager::zw_class() {
  static Class cls = []() {
    Class c = platform::cocoa::make_cxx_class("NSFileManager", NSObject::zw_class(), sizeof(NSFileManager));
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

NSFileManager::NSFileManager() {
  isa = zw_class();
  _zw_extra_retain_count = 0;
}

NSFileManager* NSFileManager::defaultManager() {
  static NSFileManager* mgr_ptr = new NSFileManager;  // lives as long as the process
  return mgr_ptr;
}

// stat follows symbolic links: a link to a folder reports a directory, and a dangling link gives
// NO. On NO, *is_dir_ptr is not written.
BOOL NSFileManager::fileExistsAtPath_isDirectory(NSString* path, BOOL* is_dir_ptr) const {
  struct stat st;
  if (path == nullptr || ::stat(path->UTF8String(), &st) != 0) {
    return NO;
  }
  if (is_dir_ptr != nullptr) {
    *is_dir_ptr = S_ISDIR(st.st_mode) ? YES : NO;
  }
  return YES;
}

// ---- helpers

namespace platform::cocoa {

Class make_cxx_class(const char* name, Class super, size_t size) {
  Class cls = objc_allocateClassPair(super, name, 0);
  if (cls == nullptr) {
    std::fprintf(stderr, "Cocoa stand-in: class %s made twice\n", name);
    std::abort();
  }
  // The filler covers what the C++ object adds to its superclass. With 16 bytes inherited and an
  // object of 48, it takes 32, and a subclass's variables start at 48. size must not be below the
  // inherited size, since the unsigned subtraction would wrap.
  class_addIvar(cls, "_zw_cxx_part", size - class_getInstanceSize(cls), 0, "?");
  return cls;
}

Class register_cxx_class(const char* name, Class super, size_t size, IMP dealloc_imp) {
  Class cls = make_cxx_class(name, super, size);
  class_addMethod(cls, sel_registerName("dealloc"), dealloc_imp, "v16@0:8");
  objc_registerClassPair(cls);
  return cls;
}

// Reads one sequence per round: the lead byte gives the number n of continuation bytes and the top
// bits of the code point. E2 82 AC has n = 2 and starts with 0x2; the next bytes make it 0x82,
// then 0x20AC. Empty input is valid.
bool is_valid_utf8(const char* ptr, std::size_t len) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(ptr);
  std::size_t i = 0;
  while (i < len) {
    const unsigned char c = p[i];
    std::size_t n = 0;
    unsigned long cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      n = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      n = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      n = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // i + n is the index of the sequence's last byte, so a sequence cut off by the end of the
    // input is refused before it is read.
    if (i + n >= len) {
      return false;
    }
    for (std::size_t k = 1; k <= n; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) {
        return false;
      }
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    static const unsigned long min_cp[4] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as C0 80, which decodes to 0 although two bytes must encode at
    // least 0x80. Surrogates are refused too, and so are values above 0x10FFFF, which lead bytes
    // F5 to F7 would otherwise let through.
    if (cp < min_cp[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += n + 1;
  }
  return true;
}

}  // namespace platform::cocoa
