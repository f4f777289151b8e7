/*
 * Creates Objective-C classes at run time under names that stay unique within the process. One
 * function always adds a GUID and returns a registered class, the other adds it only when the
 * plain name is refused and leaves members and registration to its caller.
 */
#include "sys/sys_cocoa/DynObjcClass.h"

#include <stdexcept>
#include <string>

#include "zolt/sys/Guid.h"
#include "zolt/zdbg/LogMgr.h"

namespace sys {

Class generate_dyn_objc_class(Class super, const char* prefix, std::initializer_list<DynObjcIvar> ivars,
                              std::initializer_list<DynObjcMethod> methods, const char* who) {
  zolt::sys::Guid guid;
  guid.generate();
  const std::string name = std::string(prefix) + guid.to_string(true, false);
  Class cls = objc_allocateClassPair(super, name.c_str(), 0);
  if (cls == nullptr) {
    const std::string txt = std::string(who) + "::generate_class throw runtime_error";
    zolt::zdbg::LogMgr::use_instance().write(zolt::zdbg::Debugger::Level_PANIC, txt.c_str(), __FILE__,
                                             __PRETTY_FUNCTION__, __LINE__);
    throw std::runtime_error("ObjC class generation");
  }
  // Instance variables can only be added between allocation and registration, so this loop has to
  // stay ahead of objc_registerClassPair.
  for (const DynObjcIvar& v : ivars) class_addIvar(cls, v.name, sizeof(void*), 3, v.types);
  for (const DynObjcMethod& m : methods) class_addMethod(cls, sel_registerName(m.name), m.imp, m.types);
  objc_registerClassPair(cls);
  return cls;
}

Class allocate_dyn_objc_class_pair(Class super, const char* name) {
  Class cls = objc_allocateClassPair(super, name, 0);
  if (cls != nullptr) return cls;
  zolt::sys::Guid guid;
  guid.generate();
  const std::string own = std::string(name) + "_" + guid.to_string(true, false);
  return objc_allocateClassPair(super, own.c_str(), 0);
}

}  // namespace sys
