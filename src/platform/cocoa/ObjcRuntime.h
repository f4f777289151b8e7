// The Objective-C class run time: classes made at run time with a name, instance variables and
// methods, instances, selectors and message sending. A small registry of our own; the
// Foundation and AppKit stand-ins register their classes in it too.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct objc_class* Class;
struct objc_object {
  Class isa;
};
typedef struct objc_object* id;
typedef const struct objc_selector* SEL;
typedef struct objc_ivar* Ivar;
typedef struct objc_protocol Protocol;
// As with strict dispatch prototypes: cast an implementation to its own type before calling it.
typedef void (*IMP)(void);
typedef signed char BOOL;

#define YES ((BOOL)1)
#define NO ((BOOL)0)
#ifdef __cplusplus
#define nil nullptr
#define Nil nullptr
#else
#define nil ((id)0)
#define Nil ((Class)0)
#endif

struct objc_super {
  id receiver;
  Class super_class;
};

// Null when a class of that name exists already (registered or not).
Class objc_allocateClassPair(Class superclass, const char* name, size_t extraBytes);
void objc_registerClassPair(Class cls);
// Registered classes only; null when unknown.
Class objc_getClass(const char* name);
// Before registration only; alignment is log2 of the byte alignment.
BOOL class_addIvar(Class cls, const char* name, size_t size, uint8_t alignment, const char* types);
// NO when the class itself already has a method of that name.
BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types);
// Zero-filled instance of the class's size plus extraBytes, with its class set.
id class_createInstance(Class cls, size_t extraBytes);
Class class_getSuperclass(Class cls);
const char* class_getName(Class cls);
size_t class_getInstanceSize(Class cls);
// Searches the class and its superclasses.
Ivar class_getInstanceVariable(Class cls, const char* name);
ptrdiff_t ivar_getOffset(Ivar v);
const char* ivar_getName(Ivar v);
const char* ivar_getTypeEncoding(Ivar v);
// A method's implementation, searching the superclasses. An unknown selector gives an
// implementation that reports it and aborts, as an unrecognised selector would.
IMP class_getMethodImplementation(Class cls, SEL name);
const char* class_getMethodTypeEncoding(Class cls, SEL name);
BOOL class_respondsToSelector(Class cls, SEL sel);
Class object_getClass(id obj);
const char* object_getClassName(id obj);
// Frees an instance made by class_createInstance.
id object_dispose(id obj);
SEL sel_registerName(const char* str);
const char* sel_getName(SEL sel);

// Protocols: made, registered, then adopted by classes. Null when one of that name exists already.
Protocol* objc_allocateProtocol(const char* name);
void objc_registerProtocol(Protocol* proto);
// Registered protocols only; null when unknown.
Protocol* objc_getProtocol(const char* name);
const char* protocol_getName(Protocol* proto);
// NO when the class adopts it already.
BOOL class_addProtocol(Class cls, Protocol* proto);
// The class or one of its superclasses adopts the protocol.
BOOL class_conformsToProtocol(Class cls, Protocol* proto);

// Strict prototypes: cast to the method's own function type before calling, as on the platform:
//   ((BOOL (*)(id, SEL, id))objc_msgSend)(obj, sel_registerName("isEqual:"), other)
//   ((id (*)(struct objc_super*, SEL))objc_msgSendSuper)(&sup, sel_registerName("init"))
// A nil receiver answers 0.
void objc_msgSend(void);
void objc_msgSendSuper(void);

#ifdef __cplusplus
}

namespace platform::cocoa {

// Typed message send: msg_send<BOOL>(obj, "respondsToSelector:", sel).
template <class R = id, class... A>
inline R msg_send(id self, const char* sel_name, A... arg) {
  return reinterpret_cast<R (*)(id, SEL, A...)>(&objc_msgSend)(self, sel_registerName(sel_name), arg...);
}

// The same with a selector registered once by the caller (a message sent on every redraw
// spares the registry's look-up and lock).
template <class R = id, class... A>
inline R msg_send(id self, SEL sel, A... arg) {
  return reinterpret_cast<R (*)(id, SEL, A...)>(&objc_msgSend)(self, sel, arg...);
}

template <class R = id, class... A>
inline R msg_send_super(objc_super* super, const char* sel_name, A... arg) {
  return reinterpret_cast<R (*)(objc_super*, SEL, A...)>(&objc_msgSendSuper)(super, sel_registerName(sel_name),
                                                                             arg...);
}

// The log line of the stand-ins ("Cocoa stand-in: " and the text, on stderr).
void log_line(const char* txt);

}  // namespace platform::cocoa
#endif
