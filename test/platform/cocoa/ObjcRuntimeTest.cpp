/*
 * Exercises classes built at run time, message sending, reference counting and UTF-8 strings. The
 * runtime tests get their class from make_test_class, whose init and dealloc pass on to NSObject's
 * versions through a super call. Each dealloc adds to a shared counter, which a test sets to zero
 * before it follows objects through retain, release and autorelease pools. Each test needs a class
 * name of its own, since registered classes stay for the whole process.
 */
#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/ObjcRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::cocoa::msg_send;
using platform::cocoa::msg_send_super;

int nbr_deallocs = 0;

// Many integer, pointer and floating-point arguments, some of them on the stack.
double mix_imp(id self, SEL, long a, double x, long b, long c, double y, long d, long e, long f, double z) {
  (void)self;
  // Each integer has its own decimal place and each floating-point value its own weight, so a lost
  // or swapped argument changes the sum.
  return a + b * 10 + c * 100 + d * 1000 + e * 10000 + f * 100000 + x + y * 2 + z * 4;
}

// The super call starts from the superclass of the object's own class. That is right only for
// direct instances of the test class: for a subclass it would find this same function again.
id init_imp(id self, SEL) {
  objc_super sup{self, class_getSuperclass(object_getClass(self))};
  // An init may return another object or null, so self is replaced and checked before the field is
  // written.
  self = msg_send_super<id>(&sup, "init");
  if (self != nullptr) {
    *reinterpret_cast<long*>(reinterpret_cast<char*>(self) +
                             ivar_getOffset(class_getInstanceVariable(object_getClass(self), "_value"))) = 42;
  }
  return self;
}

// Counts first, because the super call frees the object and self must not be used after it.
id dealloc_imp(id self, SEL) {
  ++nbr_deallocs;
  objc_super sup{self, class_getSuperclass(object_getClass(self))};
  msg_send_super<void>(&sup, "dealloc");
  return nullptr;
}

// Returns null if the name is taken. Otherwise the fields and methods are added before the class
// is registered, as registering fixes the layout of its instances; adding a name twice must fail.
Class make_test_class(const std::string& name) {
  Class cls = objc_allocateClassPair(objc_getClass("NSObject"), name.c_str(), 0);
  if (cls == nullptr) {
    return nullptr;
  }
  EXPECT_TRUE(class_addIvar(cls, "_flag", 1, 0, "c"));
  // The alignment is a power of two, so 3 means 8 bytes. The one-byte field before it forces
  // padding, which the offset checks rely on.
  EXPECT_TRUE(class_addIvar(cls, "_value", 8, 3, "q"));
  EXPECT_FALSE(class_addIvar(cls, "_value", 8, 3, "q"));
  EXPECT_TRUE(class_addMethod(cls, sel_registerName("init"), reinterpret_cast<IMP>(init_imp), "@16@0:8"));
  EXPECT_TRUE(class_addMethod(cls, sel_registerName("dealloc"), reinterpret_cast<IMP>(dealloc_imp), "v16@0:8"));
  EXPECT_TRUE(class_addMethod(cls, sel_registerName("mix:::::::::"), reinterpret_cast<IMP>(mix_imp), "d@:"));
  EXPECT_FALSE(class_addMethod(cls, sel_registerName("init"), reinterpret_cast<IMP>(init_imp), "@16@0:8"));
  objc_registerClassPair(cls);
  EXPECT_FALSE(class_addIvar(cls, "_late", 8, 3, "q"));
  return cls;
}

TEST(ObjcRuntimeTest, ClassesMadeAtRunTime) {
  EXPECT_EQ(objc_getClass("ZwTestClass_A"), nullptr);
  Class cls = make_test_class("ZwTestClass_A");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(objc_allocateClassPair(objc_getClass("NSObject"), "ZwTestClass_A", 0), nullptr);
  EXPECT_EQ(objc_getClass("ZwTestClass_A"), cls);
  EXPECT_STREQ(class_getName(cls), "ZwTestClass_A");
  EXPECT_EQ(class_getSuperclass(cls), NSObject::zw_class());

  // Instance variables follow NSObject's fields with their alignment.
  const ptrdiff_t flag_off = ivar_getOffset(class_getInstanceVariable(cls, "_flag"));
  const ptrdiff_t value_off = ivar_getOffset(class_getInstanceVariable(cls, "_value"));
  EXPECT_GE(flag_off, static_cast<ptrdiff_t>(sizeof(NSObject)));
  EXPECT_EQ(value_off % 8, 0);
  EXPECT_GT(value_off, flag_off);
  EXPECT_NE(class_getInstanceVariable(cls, "_zw_extra_retain_count"), nullptr);  // inherited

  id obj = class_createInstance(cls, 0);
  EXPECT_EQ(object_getClass(obj), cls);
  EXPECT_EQ(msg_send<id>(obj, "init"), obj);
  EXPECT_EQ(*reinterpret_cast<long*>(reinterpret_cast<char*>(obj) + value_off), 42);

  // The integers add up to 1 + 20 + 300 + 4000 + 50000 + 600000 = 654321, and the others to 0.5,
  // 0.25 * 2 and 0.125 * 4, which is 0.5 each.
  const double r = msg_send<double>(obj, "mix:::::::::", 1L, 0.5, 2L, 3L, 0.25, 4L, 5L, 6L, 0.125);
  EXPECT_DOUBLE_EQ(r, 654321 + 0.5 + 0.5 + 0.5);

  EXPECT_TRUE(msg_send<BOOL>(obj, "respondsToSelector:", sel_registerName("init")));
  EXPECT_FALSE(msg_send<BOOL>(obj, "respondsToSelector:", sel_registerName("nothing")));
  // A message to null does nothing and gives a zero result, for floating-point returns as well as
  // pointers.
  EXPECT_EQ(msg_send<id>(nullptr, "init"), nullptr);
  EXPECT_EQ(msg_send<double>(nullptr, "mix:::::::::", 1L, 0.5, 2L, 3L, 0.25, 4L, 5L, 6L, 0.125), 0.0);

  nbr_deallocs = 0;
  // The new object already counts 1, so this makes 2, and only the second release below frees it.
  msg_send<id>(obj, "retain");
  EXPECT_EQ(msg_send<NSUInteger>(obj, "retainCount"), 2u);
  msg_send<void>(obj, "release");
  EXPECT_EQ(nbr_deallocs, 0);
  msg_send<void>(obj, "release");
  EXPECT_EQ(nbr_deallocs, 1);
}

TEST(ObjcRuntimeTest, AutoreleasePoolsReleaseOnDrain) {
  Class cls = make_test_class("ZwTestClass_B");
  ASSERT_NE(cls, nullptr);
  nbr_deallocs = 0;
  NSAutoreleasePool* outer = NSAutoreleasePool::alloc()->init();
  msg_send<id>(msg_send<id>(class_createInstance(cls, 0), "init"), "autorelease");
  NSAutoreleasePool* inner = NSAutoreleasePool::alloc()->init();
  // Created, retained and autoreleased, this object has two references, of which the pool will
  // drop one. It outlives the drain, which frees the other two objects, and goes with the last
  // release.
  id kept = msg_send<id>(class_createInstance(cls, 0), "init");
  msg_send<id>(kept, "retain");
  msg_send<id>(kept, "autorelease");
  msg_send<id>(msg_send<id>(class_createInstance(cls, 0), "init"), "autorelease");
  EXPECT_EQ(NSAutoreleasePool::zw_current(), inner);
  outer->drain();  // drains the inner pool first
  EXPECT_EQ(NSAutoreleasePool::zw_current(), nullptr);
  EXPECT_EQ(nbr_deallocs, 2);
  msg_send<void>(kept, "release");
  EXPECT_EQ(nbr_deallocs, 3);
}

TEST(FoundationTest, StringsAreUtf8) {
  NSAutoreleasePool* pool = NSAutoreleasePool::alloc()->init();
  NSString* s = NSString::alloc()->initWithUTF8String("Caf\xC3\xA9 %d");
  ASSERT_NE(s, nullptr);
  s->autorelease();
  EXPECT_STREQ(s->UTF8String(), "Caf\xC3\xA9 %d");
  EXPECT_STREQ(s->cStringUsingEncoding(NSUTF8StringEncoding), "Caf\xC3\xA9 %d");
  EXPECT_EQ(s->cStringUsingEncoding(NSASCIIStringEncoding), nullptr);
  EXPECT_TRUE(NSString::zw_is_string(s));

  // In turn: a lead byte with nothing after it, an overlong form of "/", the surrogate U+D800, a
  // value above U+10FFFF, and a byte that UTF-8 never uses.
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xFF"}) {
    EXPECT_EQ(NSString::alloc()->initWithUTF8String(bad), nullptr) << bad;
  }
  EXPECT_EQ(NSString::alloc()->initWithUTF8String(nullptr), nullptr);
  const char bytes[] = {'a', 'b', 'c'};
  // The array has no terminating zero; the given length alone ends the string, after two of its
  // three bytes.
  NSString* b = NSString::alloc()->initWithBytes_length_encoding(bytes, 2, NSUTF8StringEncoding)->autorelease();
  EXPECT_STREQ(b->UTF8String(), "ab");
  // The same two bytes were accepted as UTF-8 above, so it is the encoding that is refused here.
  EXPECT_EQ(NSString::alloc()->initWithBytes_length_encoding(bytes, 2, 12 /* Windows Latin 1 */), nullptr);

  NSArray* arr = NSArray::zw_make({s, b});
  EXPECT_EQ(arr->count(), 2u);
  EXPECT_EQ(arr->objectAtIndex(1), b);
  pool->drain();
}

}  // namespace
