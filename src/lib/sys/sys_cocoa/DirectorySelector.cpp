/*
 * Runs a modal open panel limited to a single folder and writes the choice back into the selector.
 * DirectorySelector holds the title and path, while its implementation object refers back to it,
 * reads both before the panel opens and changes the path only on success.
 */
#include "sys/sys_cocoa/DirectorySelector.h"

#include "platform/cocoa/AppKit.h"
#include "sys/sys_cocoa/LocalAutoreleasePool.h"
#include "sys/sys_cocoa/ModalScope.h"

namespace sys {

DirectorySelector::DirectorySelector() : _impl_ptr(std::make_unique<DirectorySelectorImpl>(*this)) {}

DirectorySelector::~DirectorySelector() = default;

int DirectorySelector::select_directory() { return _impl_ptr->select_directory(); }

DirectorySelectorImpl::DirectorySelectorImpl(DirectorySelector& selector) : _selector(selector) {}

int DirectorySelectorImpl::select_directory() {
  // The platform strings and the panel are autoreleased; keep them in a pool of our own.
  LocalAutoreleasePool pool;

  NSString* ns_path = NSString::alloc()->initWithUTF8String(_selector.get_dir_path().c_str());
  if (ns_path != nullptr) {
    ns_path->autorelease();
  }
  NSString* ns_title = NSString::alloc()->initWithUTF8String(_selector.get_title().c_str());
  if (ns_title != nullptr) {
    ns_title->autorelease();
  }

  NSOpenPanel* panel = NSOpenPanel::openPanel();
  panel->setCanChooseFiles(NO);
  panel->setCanChooseDirectories(YES);
  panel->setAllowsMultipleSelection(NO);
  panel->setTitle(ns_title);

  NSInteger panel_result = NSCancelButton;
  {
    // The inner block ends the modal scope as soon as the panel closes, before the result is
    // examined.
    ModalScope modal;
    panel_result = panel->runModalForDirectory_file(ns_path, nullptr);
  }
  if (panel_result != NSOKButton) {
    return -1;
  }
  NSArray* chosen = panel->filenames();
  if (chosen == nullptr || chosen->count() != 1) {
    return -1;
  }
  id path = chosen->objectAtIndex(0);
  const char* path_0 =
      NSString::zw_is_string(path) ? static_cast<NSString*>(path)->cStringUsingEncoding(NSUTF8StringEncoding) : nullptr;
  if (path_0 == nullptr) {
    return -1;
  }
  // The characters belong to Cocoa objects, so they are copied into the selector's std::string
  // before the pool drains on return.
  _selector.set_dir_path(path_0);
  return 0;
}

}  // namespace sys
