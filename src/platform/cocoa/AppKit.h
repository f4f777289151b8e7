// AppKit panels and alerts in a plain C++ form. There is no window server: a modal run takes
// its answer from the queue of CocoaStandIn.h that a host or a test fills; with no answer
// queued the user is taken to have cancelled, and a line is logged.
#pragma once

#include "platform/cocoa/Foundation.h"

enum : NSInteger {
  NSCancelButton = 0,
  NSOKButton = 1,
  NSFileHandlingPanelCancelButton = 0,
  NSFileHandlingPanelOKButton = 1,
};

enum : NSInteger {
  NSAlertDefaultReturn = 1,
  NSAlertAlternateReturn = 0,
  NSAlertOtherReturn = -1,
  NSAlertErrorReturn = -2,
};

class NSSavePanel : public NSObject {
public:
  static Class zw_class();
  // A new autoreleased panel.
  static NSSavePanel* savePanel();

  void setTitle(NSString* title);
  NSString* title() const { return _title; }
  // Not retained, as on the platform.
  void setDelegate(id delegate) { _delegate = delegate; }
  id delegate() const { return _delegate; }
  void setExtensionHidden(BOOL flag) { _extension_hidden = flag; }
  BOOL isExtensionHidden() const { return _extension_hidden; }
  void setAllowsOtherFileTypes(BOOL flag) { _allows_other_file_types = flag; }
  BOOL allowsOtherFileTypes() const { return _allows_other_file_types; }

  // Runs the panel in the folder path with the name preselected (either may be nil).
  // NSOKButton, NSCancelButton or the answer's own code.
  NSInteger runModalForDirectory_file(NSString* path, NSString* name);
  // The folder the panel was in when it closed; nil before the first run.
  NSString* directory() const { return _directory; }
  // The chosen path after an OK; nil otherwise.
  NSString* filename() const { return _filename; }

  bool zw_is_open_panel() const { return _open_flag; }
  // Whether the panel's browser would offer the path (asks the delegate's
  // panel:shouldShowFilename:, YES without a delegate or that method).
  bool zw_shows_filename(const std::string& path);

protected:
  NSSavePanel();
  ~NSSavePanel();
  static id dealloc_imp(id self, SEL op);
  static void set_string(NSString*& member, NSString* val);
  // Asks the delegate whether the panel may accept the path.
  bool ask_is_valid(const std::string& path);

  bool _open_flag = false;
  NSString* _title = nullptr;
  id _delegate = nullptr;
  BOOL _extension_hidden = NO;
  BOOL _allows_other_file_types = NO;
  NSString* _directory = nullptr;
  NSString* _filename = nullptr;

  // open panel
  BOOL _can_choose_files = YES;
  BOOL _can_choose_directories = NO;
  BOOL _allows_multiple_selection = NO;
  NSArray* _filenames = nullptr;
};

class NSOpenPanel : public NSSavePanel {
public:
  static Class zw_class();
  static NSOpenPanel* openPanel();

  void setCanChooseFiles(BOOL flag) { _can_choose_files = flag; }
  BOOL canChooseFiles() const { return _can_choose_files; }
  void setCanChooseDirectories(BOOL flag) { _can_choose_directories = flag; }
  BOOL canChooseDirectories() const { return _can_choose_directories; }
  void setAllowsMultipleSelection(BOOL flag) { _allows_multiple_selection = flag; }
  BOOL allowsMultipleSelection() const { return _allows_multiple_selection; }
  // The chosen paths after an OK (an empty array otherwise).
  NSArray* filenames() const;

private:
  NSOpenPanel();
  static id dealloc_imp(id self, SEL op);
};

extern "C" {

// The message is a format: "%@" takes an NSString argument, "%%" gives "%", "%d" an int and
// "%s" a C string. Answers NSAlertDefaultReturn, NSAlertAlternateReturn or NSAlertOtherReturn.
// A nil default button is shown as "OK". Cancelling (no answer queued, or an unknown button)
// presses "Cancel", else "No", else the default button.
NSInteger NSRunAlertPanel(NSString* title, NSString* msgFormat, NSString* defaultButton,
                          NSString* alternateButton, NSString* otherButton, ...);

// Makes Cocoa usable from a Carbon application; YES, and again on later calls.
BOOL NSApplicationLoad(void);
}

namespace platform::cocoa {

// Whether NSApplicationLoad was called.
bool is_application_loaded();

}  // namespace platform::cocoa
