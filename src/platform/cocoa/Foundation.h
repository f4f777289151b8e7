// Foundation classes in a plain C++ form: NSObject with reference counting and autorelease
// pools, NSString (UTF-8 inside; UTF-8, ASCII and Mac OS Roman at its edges), NSArray and
// NSFileManager. Each is also a class of the
// run time (ObjcRuntime.h), so classes made at run time can derive from NSObject and every
// object can be sent "retain", "release", "autorelease" and "dealloc". Selectors with
// arguments are spelled with '_' in place of the inner ':' (initWithBytes_length_encoding).
// The classes have no virtual functions: the run-time class pointer stays the first word.
#pragma once

#include "platform/cocoa/ObjcRuntime.h"

#include <string>
#include <vector>

typedef long NSInteger;
typedef unsigned long NSUInteger;
typedef NSUInteger NSStringEncoding;

enum : NSStringEncoding {
  NSASCIIStringEncoding = 1,
  NSUTF8StringEncoding = 4,
  NSMacOSRomanStringEncoding = 30,
};

struct NSRange {
  NSUInteger location;
  NSUInteger length;
};

inline NSRange NSMakeRange(NSUInteger location, NSUInteger length) { return NSRange{location, length}; }

class NSObject : public objc_object {
public:
  static Class zw_class();  // the run-time class "NSObject"
  static NSObject* alloc();

  // The selectors of the messages sent most (each display pass retains and releases every
  // view) are registered once.
  id init() { return platform::cocoa::msg_send(this, "init"); }
  id retain() {
    static const SEL sel = sel_registerName("retain");
    return platform::cocoa::msg_send(this, sel);
  }
  void release() {
    static const SEL sel = sel_registerName("release");
    platform::cocoa::msg_send<void>(this, sel);
  }
  id autorelease() {
    static const SEL sel = sel_registerName("autorelease");
    return platform::cocoa::msg_send(this, sel);
  }
  NSUInteger retainCount() { return platform::cocoa::msg_send<NSUInteger>(this, "retainCount"); }
  BOOL respondsToSelector(SEL sel) { return class_respondsToSelector(isa, sel); }
  // The run-time method "isKindOfClass:": the object's class is cls or derives from it.
  BOOL isKindOfClass(Class cls) {
    static const SEL sel = sel_registerName("isKindOfClass:");
    return platform::cocoa::msg_send<BOOL>(this, sel, cls);
  }

  // Retains beyond the first; zero in a fresh instance, also one made by class_createInstance.
  NSInteger _zw_extra_retain_count;
};

class NSAutoreleasePool : public NSObject {
public:
  static Class zw_class();
  static NSAutoreleasePool* alloc();

  // Makes the pool the innermost one of the calling thread.
  NSAutoreleasePool* init();
  // Drains the inner pools, releases every object added, and frees the pool. Freed pools are
  // kept for later allocs, with their room for objects, so that a pool made and drained around
  // a call allocates nothing once a pool of that size has been drained before.
  void drain();

  // The innermost pool of the calling thread, or nullptr.
  static NSAutoreleasePool* zw_current();
  void zw_add(id obj) { _obj_arr.push_back(obj); }

private:
  NSAutoreleasePool();
  ~NSAutoreleasePool() = default;
  static id dealloc_imp(id self, SEL op);
  static id release_imp(id self, SEL op);

  std::vector<id> _obj_arr;
  bool _pushed_flag = false;
  NSAutoreleasePool* _next_spare = nullptr;  // in the list of freed pools
};

class NSString : public NSObject {
public:
  static Class zw_class();
  static NSString* alloc();

  // nil (and the instance released) when the text is null or not valid UTF-8.
  NSString* initWithUTF8String(const char* txt_ptr);
  // UTF-8, ASCII and Mac OS Roman; nil (and the instance released) for other encodings or
  // invalid bytes.
  NSString* initWithBytes_length_encoding(const void* byte_ptr, NSUInteger len, NSStringEncoding enc);
  // A new autoreleased string of the zero-terminated text in the encoding; nil as above.
  static NSString* stringWithCString_encoding(const char* txt_ptr, NSStringEncoding enc);
  const char* UTF8String() const { return _utf8.c_str(); }
  // The text in the encoding, or nullptr when it cannot be given in it. The bytes stay valid
  // until the next call on this string.
  const char* cStringUsingEncoding(NSStringEncoding enc) const;
  // Writes the text in the encoding with its terminating zero into buf, at most max_len bytes
  // in all. NO (buf unspecified) when a character cannot be given in it or the text is too long.
  BOOL getCString_maxLength_encoding(char* buf, NSUInteger max_len, NSStringEncoding enc) const;
  // In UTF-16 units, as on the platform.
  NSUInteger length() const;
  NSString* retain() { return static_cast<NSString*>(NSObject::retain()); }
  NSString* autorelease() { return static_cast<NSString*>(NSObject::autorelease()); }

  // A new autoreleased string (nil for invalid UTF-8).
  static NSString* zw_make(const std::string& utf8);
  const std::string& zw_text() const { return _utf8; }
  // True when obj is an NSString.
  static bool zw_is_string(id obj);

private:
  NSString();
  ~NSString() = default;
  static id dealloc_imp(id self, SEL op);

  std::string _utf8;
  mutable std::string _encoded;  // what cStringUsingEncoding gave last
};

class NSArray : public NSObject {
public:
  static Class zw_class();
  // A new autoreleased array; it retains its elements.
  static NSArray* zw_make(const std::vector<id>& obj_arr);

  NSUInteger count() const { return _obj_arr.size(); }
  // Aborts on an index out of range, as the platform raises.
  id objectAtIndex(NSUInteger index) const;

private:
  NSArray() = default;
  ~NSArray();
  static id dealloc_imp(id self, SEL op);

  std::vector<id> _obj_arr;
};

class NSFileManager : public NSObject {
public:
  static Class zw_class();
  static NSFileManager* defaultManager();

  // is_dir_ptr may be null.
  BOOL fileExistsAtPath_isDirectory(NSString* path, BOOL* is_dir_ptr) const;

private:
  NSFileManager();
};

namespace platform::cocoa {

bool is_valid_utf8(const char* ptr, std::size_t len);
// Text in an encoding of NSString and UTF-8, both ways. False when the bytes cannot be read in
// the encoding or a character cannot be written in it.
bool decode_text(const char* ptr, std::size_t len, NSStringEncoding enc, std::string& utf8);
bool encode_text(const std::string& utf8, NSStringEncoding enc, std::string& out);
// UTF-8 and UTF-16, for texts that are valid UTF-8.
std::u16string utf8_to_utf16(const std::string& utf8);
std::string utf16_to_utf8(const std::u16string& utf16);

}  // namespace platform::cocoa
