#pragma once

#include <initializer_list>

#include "platform/cocoa/ObjcRuntime.h"

namespace sys {

struct DynObjcIvar {
  const char* name;
  const char* types;
};

struct DynObjcMethod {
  const char* name;
  IMP imp;
  const char* types;
};

// What the generators of run-time classes share: a subclass of super named prefix followed by
// the 32 upper-case hexadecimal digits of a fresh GUID, so that several bundles built from the
// same sources live in one host, with pointer-sized instance variables (8 bytes, alignment 2^3)
// and the methods, added in the order given, then registered. When the run time refuses the
// class: logs "<who>::generate_class throw runtime_error" at level PANIC and throws
// std::runtime_error "ObjC class generation".
Class generate_dyn_objc_class(Class super, const char* prefix, std::initializer_list<DynObjcIvar> ivars,
                              std::initializer_list<DynObjcMethod> methods, const char* who);

// A class pair, not yet registered, for a class that keeps its plain name while it is free: under
// name when the run time has no class of that name, else (another bundle of the process, the
// other edition of the product or another copy, made it) under name, "_" and the 32 upper-case
// hexadecimal digits of a fresh GUID. nullptr when the run time refuses both.
Class allocate_dyn_objc_class_pair(Class super, const char* name);

// The object's instance variable of that name, found by name at each use.
template <class T>
T& use_dyn_objc_ivar(id obj, const char* name) {
  Ivar ivar = class_getInstanceVariable(object_getClass(obj), name);
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(obj) + ivar_getOffset(ivar));
}

template <class F>
IMP as_dyn_objc_imp(F f) {
  return reinterpret_cast<IMP>(f);
}

}  // namespace sys
