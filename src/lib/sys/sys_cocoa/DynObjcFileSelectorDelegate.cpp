#include "sys/sys_cocoa/DynObjcFileSelectorDelegate.h"

#include "basic/fnc.h"
#include "platform/cocoa/Foundation.h"
#include "sys/sys_cocoa/FileSelector.h"
#include "zolt/sys/Guid.h"
#include "zolt/zdbg/LogMgr.h"

#include <stdexcept>
#include <string>

namespace sys {

namespace {

const char* const NOT_A_FILENAME = "sys_DynObjcFileSelectorDelegate_NOT_A_FILENAME";

template <class T>
T& use_ivar(id self, const char* name) {
  Ivar ivar = class_getInstanceVariable(object_getClass(self), name);
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(self) + ivar_getOffset(ivar));
}

id init_with_file_selector(id self, SEL, FileSelector* selector_ptr) {
  objc_super sup{self, class_getSuperclass(DynObjcFileSelectorDelegate::use_instance().get_class())};
  self = platform::cocoa::msg_send_super<id>(&sup, "init");
  if (self != nullptr) {
    use_ivar<FileSelector*>(self, "_selector_ptr") = selector_ptr;
    use_ivar<id>(self, "_filename") = nullptr;
  }
  return self;
}

BOOL is_valid_filename(id self, SEL, id panel, id filename) {
  (void)panel;
  if (filename == nullptr || !NSString::zw_is_string(filename)) {
    return NO;
  }
  NSString* path = static_cast<NSString*>(filename);
  BOOL dir_flag = NO;
  if (NSFileManager::defaultManager()->fileExistsAtPath_isDirectory(path, &dir_flag) && dir_flag) {
    return YES;
  }
  const char* path_0 = path->cStringUsingEncoding(NSUTF8StringEncoding);
  const FileSelector* selector_ptr = use_ivar<FileSelector*>(self, "_selector_ptr");
  if (path_0 == nullptr || selector_ptr == nullptr || selector_ptr->get_filter_list().empty()) {
    return NO;
  }
  for (const FileSelector::Filter& filter : selector_ptr->get_filter_list()) {
    if (basic::test_filename(path_0, filter._pattern.c_str())) {
      return YES;
    }
  }
  return NO;
}

id user_entered_filename(id self, SEL, id panel, id filename, BOOL confirmed) {
  (void)panel;
  if (!confirmed) {
    return filename;
  }
  id& kept = use_ivar<id>(self, "_filename");
  if (kept != nullptr) {
    platform::cocoa::msg_send<void>(kept, "release");
  }
  kept = (filename != nullptr) ? platform::cocoa::msg_send<id>(filename, "retain") : nullptr;
  std::string txt = NOT_A_FILENAME;
  if (filename != nullptr && NSString::zw_is_string(filename)) {
    txt += static_cast<NSString*>(filename)->UTF8String();
  }
  NSString* res = NSString::alloc()->initWithUTF8String(txt.c_str());
  return (res != nullptr) ? static_cast<id>(res->autorelease()) : nullptr;
}

id get_filename(id self, SEL) { return use_ivar<id>(self, "_filename"); }

void dealloc(id self, SEL) {
  id& kept = use_ivar<id>(self, "_filename");
  if (kept != nullptr) {
    platform::cocoa::msg_send<void>(kept, "release");
  }
  kept = nullptr;
  objc_super sup{self, class_getSuperclass(object_getClass(self))};
  platform::cocoa::msg_send_super<void>(&sup, "dealloc");
}

template <class F>
IMP as_imp(F f) {
  return reinterpret_cast<IMP>(f);
}

}  // namespace

DynObjcFileSelectorDelegate::DynObjcFileSelectorDelegate() : _class(generate_class()) {}

Class DynObjcFileSelectorDelegate::generate_class() {
  zolt::sys::Guid guid;
  guid.generate();
  const std::string name = "FileSelectorDelegate_" + guid.to_string(true, false);

  Class cls = objc_allocateClassPair(objc_getClass("NSObject"), name.c_str(), 0);
  if (cls == nullptr) {
    zolt::zdbg::LogMgr::use_instance().write(zolt::zdbg::Debugger::Level_PANIC,
                                             "DynObjcFileSelectorDelegate::generate_class throw runtime_error",
                                             "src/lib/sys/sys_cocoa/DynObjcFileSelectorDelegate, " __DATE__,
                                             __PRETTY_FUNCTION__, __LINE__);
    throw std::runtime_error("ObjC class generation");
  }
  class_addIvar(cls, "_selector_ptr", sizeof(void*), 3, "^v");
  class_addIvar(cls, "_filename", sizeof(id), 3, "@");
  class_addMethod(cls, sel_registerName("initWithFileSelector:"), as_imp(init_with_file_selector), "@24@0:8^v16");
  class_addMethod(cls, sel_registerName("panel:isValidFilename:"), as_imp(is_valid_filename), "c32@0:8@16@24");
  class_addMethod(cls, sel_registerName("panel:shouldShowFilename:"), as_imp(is_valid_filename), "c32@0:8@16@24");
  class_addMethod(cls, sel_registerName("panel:userEnteredFilename:confirmed:"), as_imp(user_entered_filename),
                  "@36@0:8@16@24c32");
  class_addMethod(cls, sel_registerName("filename"), as_imp(get_filename), "@16@0:8");
  class_addMethod(cls, sel_registerName("dealloc"), as_imp(dealloc), "v16@0:8");
  objc_registerClassPair(cls);
  return cls;
}

id DynObjcFileSelectorDelegate::create_instance() const { return class_createInstance(_class, 0); }

id DynObjcFileSelectorDelegate::create_instance(FileSelector& selector) const {
  id obj = platform::cocoa::msg_send<id>(create_instance(), "initWithFileSelector:", &selector);
  return platform::cocoa::msg_send<id>(obj, "autorelease");
}

}  // namespace sys
