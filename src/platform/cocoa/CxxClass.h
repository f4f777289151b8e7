// For the Foundation and AppKit stand-ins: run-time classes whose instances are C++ objects.
#pragma once

#include "platform/cocoa/ObjcRuntime.h"

namespace platform::cocoa {

template <class F>
IMP as_imp(F f) {
  return reinterpret_cast<IMP>(f);
}

// An unregistered class whose instances are C++ objects of `size` bytes: the C++ form fixes the
// size, and instance variables of subclasses follow it. A name made twice aborts.
Class make_cxx_class(const char* name, Class super, size_t size);

// make_cxx_class with the given "dealloc" implementation, registered.
Class register_cxx_class(const char* name, Class super, size_t size, IMP dealloc_imp);

// A new C++ instance made an object of its run-time class, with one retain (the caller's).
template <class T>
T* adopt_cxx_instance(T* obj) {
  obj->isa = T::zw_class();
  obj->_zw_extra_retain_count = 0;
  return obj;
}

}  // namespace platform::cocoa
