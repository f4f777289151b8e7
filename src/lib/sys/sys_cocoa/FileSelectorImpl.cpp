#include "sys/sys_cocoa/FileSelectorImpl.h"

#include "platform/cocoa/AppKit.h"
#include "sys/sys_cocoa/DynObjcFileSelectorDelegate.h"
#include "sys/sys_cocoa/FileSelector.h"
#include "sys/sys_cocoa/LocalAutoreleasePool.h"
#include "sys/sys_cocoa/ModalScope.h"

#include <string>

namespace sys {

namespace {

NSString* make_string(const std::string& txt) {
  NSString* s = NSString::alloc()->initWithUTF8String(txt.c_str());
  return (s != nullptr) ? s->autorelease() : nullptr;
}

}  // namespace

FileSelectorImpl::FileSelectorImpl(FileSelector& selector) : _selector(selector) {}

int FileSelectorImpl::select_file(Mode mode) {
  LocalAutoreleasePool pool;

  const std::string& filename = _selector.get_filename();
  const std::string::size_type slash_pos = filename.rfind('/');
  std::string folder = filename;
  std::string name;
  if (slash_pos != std::string::npos) {
    folder = filename.substr(0, slash_pos);
    name = filename.substr(slash_pos + 1);
  }
  if (mode == Mode_SAVE && name.empty()) {
    // "untitled" with the active filter's extension ("*.pbk" gives "untitled.pbk"); without a
    // usable active filter, or with an empty pattern, just "untitled".
    name = "untitled";
    const FileSelector::FilterList& filter_list = _selector.get_filter_list();
    const int active = _selector.get_active_filter();
    if (active >= 0 && active < static_cast<int>(filter_list.size()) && !filter_list[active]._pattern.empty()) {
      name += filter_list[active]._pattern.substr(1);
    }
  }

  NSString* ns_folder = make_string(folder);
  NSString* ns_name = make_string(name);
  NSString* ns_title = make_string(_selector.get_title());

  id delegate = DynObjcFileSelectorDelegate::use_instance().create_instance(_selector);

  NSSavePanel* panel = nullptr;
  if (mode == Mode_SAVE) {
    panel = NSSavePanel::savePanel();
  } else {
    NSOpenPanel* open_panel = NSOpenPanel::openPanel();
    open_panel->setCanChooseFiles(YES);
    open_panel->setCanChooseDirectories(NO);
    open_panel->setAllowsMultipleSelection(NO);
    panel = open_panel;
  }
  panel->setTitle(ns_title);
  panel->setDelegate(delegate);
  panel->setExtensionHidden(NO);
  panel->setAllowsOtherFileTypes(YES);

  NSInteger panel_result = NSCancelButton;
  {
    ModalScope modal;
    panel_result = panel->runModalForDirectory_file(ns_folder, ns_name);
  }

  int ret_val = -1;
  if (panel_result == NSCancelButton) {
    ret_val = 1;
  } else if (panel_result == NSOKButton) {
    if (mode == Mode_SAVE) {
      NSString* confirmed = static_cast<NSString*>(platform::cocoa::msg_send<id>(delegate, "filename"));
      NSString* dir = panel->directory();
      if (confirmed != nullptr && dir != nullptr) {
        _selector.set_filename(std::string(dir->UTF8String()) + "/" + confirmed->UTF8String());
        ret_val = 0;
      }
    } else {
      NSString* chosen = panel->filename();
      if (chosen != nullptr) {
        _selector.set_filename(chosen->UTF8String());
        ret_val = 0;
      }
    }
  }

  panel->setDelegate(nullptr);
  return ret_val;
}

}  // namespace sys
