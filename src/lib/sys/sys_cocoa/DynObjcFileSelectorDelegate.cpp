/*
 * Builds at run time an Objective-C delegate class that filters the files of a panel and remembers
 * the name the user confirmed. Free functions serve as its methods and reach their state through
 * two instance variables looked up by name: a plain pointer to the FileSelector and a retained
 * filename. The FileSelector has to outlive the panel's use of the delegate, since its filters are
 * read at each query.
 */
#include "sys/sys_cocoa/DynObjcFileSelectorDelegate.h"

#include "basic/fnc.h"
#include "platform/cocoa/Foundation.h"
#include "sys/sys_cocoa/DynObjcClass.h"
#include "sys/sys_cocoa/FileSelector.h"

#include <string>

namespace sys {

namespace {

const char* const NOT_A_FILENAME = "sys_DynObjcFileSelectorDelegate_NOT_A_FILENAME";

template <class T>
T& use_ivar(id self, const char* name) {
  return use_dyn_objc_ivar<T>(self, name);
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

// Answers both the validity and the visibility query. Existing folders always pass, whatever the
// filters; any other name needs a matching pattern, so an empty filter list rejects every file.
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

// On confirmation the real name is retained in _filename and the panel gets back a marked one:
// "/tmp/a" becomes the marker followed by "/tmp/a". An unconfirmed name passes through unchanged
// and leaves _filename alone.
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

// Returned without an extra retain: the delegate keeps ownership and releases the string at the
// next confirmation or in dealloc.
id get_filename(id self, SEL) { return use_ivar<id>(self, "_filename"); }

void dealloc(id self, SEL) {
  id& kept = use_ivar<id>(self, "_filename");
  if (kept != nullptr) {
    platform::cocoa::msg_send<void>(kept, "release");
  }
  kept = nullptr;
  // The lookup starts at the superclass, because sending dealloc to self would enter this function
  // again.
  objc_super sup{self, class_getSuperclass(object_getClass(self))};
  platform::cocoa::msg_send_super<void>(&sup, "dealloc");
}

template <class F>
IMP as_imp(F f) {
  return as_dyn_objc_imp(f);
}

}  // namespace

DynObjcFileSelectorDelegate::DynObjcFileSelectorDelegate() : _class(generate_class()) {}

// The type strings give the return type, the argument size and each argument's offset.
// "c32@0:8@16@24" is a BOOL result with 32 bytes of arguments: self at 0, the selector at 8 and
// two objects at 16 and 24.
Class DynObjcFileSelectorDelegate::generate_class() {
  return generate_dyn_objc_class(
      objc_getClass("NSObject"), "FileSelectorDelegate_", {{"_selector_ptr", "^v"}, {"_filename", "@"}},
      {{"initWithFileSelector:", as_imp(init_with_file_selector), "@24@0:8^v16"},
       {"panel:isValidFilename:", as_imp(is_valid_filename), "c32@0:8@16@24"},
       {"panel:shouldShowFilename:", as_imp(is_valid_filename), "c32@0:8@16@24"},
       {"panel:userEnteredFilename:confirmed:", as_imp(user_entered_filename), "@36@0:8@16@24c32"},
       {"filename", as_imp(get_filename), "@16@0:8"},
       {"dealloc", as_imp(dealloc), "v16@0:8"}},
      "DynObjcFileSelectorDelegate");
}

id DynObjcFileSelectorDelegate::create_instance() const { return class_createInstance(_class, 0); }

// The result is autoreleased, so a caller that needs it beyond the current pool must retain it;
// the overload without arguments returns an uninitialised instance that the caller owns.
id DynObjcFileSelectorDelegate::create_instance(FileSelector& selector) const {
  id obj = platform::cocoa::msg_send<id>(create_instance(), "initWithFileSelector:", &selector);
  return platform::cocoa::msg_send<id>(obj, "autorelease");
}

}  // namespace sys
