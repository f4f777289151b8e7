/*
 * Runs Cocoa's save, open and alert panels without a screen: each run takes a queued answer,
 * applies the checks a user's choice would meet, and records the outcome. Save and open panels
 * share runModalForDirectory_file, where _open_flag picks the branch and the delegate may veto or
 * rename. A run without an answer is logged and counts as cancelled. The panel keeps its last
 * result in retained members, which the next run clears first. Apart from the panels, a
 * process-wide flag remembers that NSApplicationLoad was called.
 */
#include "platform/cocoa/AppKit.h"

#include <atomic>

#include "platform/cocoa/CocoaStandIn.h"
#include "platform/cocoa/CxxClass.h"

#include <sys/stat.h>

#include <cstdarg>
#include <string>

namespace {

using platform::cocoa::as_imp;
using platform::cocoa::log_line;
using platform::cocoa::msg_send;

std::string text_of(NSString* s) { return (s != nullptr) ? s->zw_text() : std::string(); }

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Asks the delegate a yes-or-no question about a path, YES when it does not answer it.
bool ask_delegate(NSSavePanel& panel, const char* sel_name, const std::string& path) {
  // A missing delegate, or one without the method, counts as consent, so the selector is looked up
  // before anything is sent.
  id delegate = panel.delegate();
  if (delegate == nullptr || !class_respondsToSelector(object_getClass(delegate), sel_registerName(sel_name))) {
    return true;
  }
  NSString* ns_path = NSString::zw_make(path);
  return msg_send<BOOL>(delegate, sel_name, static_cast<id>(&panel), static_cast<id>(ns_path)) != NO;
}

}  // namespace

// ---- NSSavePanel

Class NSSavePanel::zw_class() {
  // Registered once, on first use. Naming the superclass through its own zw_class registers that
  // one first.
  static Class cls =
      platform::cocoa::register_cxx_class("NSSavePanel", NSObject::zw_class(), sizeof(NSSavePanel), as_imp(dealloc_imp));
  return cls;
}

NSSavePanel::NSSavePanel() {
  isa = zw_class();
  _zw_extra_retain_count = 0;
}

NSSavePanel::~NSSavePanel() {
  set_string(_title, nullptr);
  set_string(_directory, nullptr);
  set_string(_filename, nullptr);
  if (_filenames != nullptr) {
    _filenames->release();
  }
}

// Deletes through the concrete type; NSOpenPanel registers a version of its own for the same
// reason.
id NSSavePanel::dealloc_imp(id self, SEL) {
  delete static_cast<NSSavePanel*>(self);
  return nil;
}

NSSavePanel* NSSavePanel::savePanel() { return static_cast<NSSavePanel*>((new NSSavePanel)->autorelease()); }

void NSSavePanel::set_string(NSString*& member, NSString* val) {
  // Retain comes before release: when val is the string already held, releasing first could
  // destroy it. Null just drops the old value.
  if (val != nullptr) {
    val->retain();
  }
  if (member != nullptr) {
    member->release();
  }
  member = val;
}

void NSSavePanel::setTitle(NSString* title) { set_string(_title, title); }

bool NSSavePanel::zw_shows_filename(const std::string& path) {
  return ask_delegate(*this, "panel:shouldShowFilename:", path);
}

bool NSSavePanel::ask_is_valid(const std::string& path) { return ask_delegate(*this, "panel:isValidFilename:", path); }

NSInteger NSSavePanel::runModalForDirectory_file(NSString* path, NSString* name) {
  // The record takes the settings as they are before on_run. The checks further down read the
  // members again, so a change made by on_run affects the outcome but not these recorded settings.
  platform::cocoa::PanelRun run;
  run.open_flag = _open_flag;
  run.title = text_of(_title);
  run.directory = text_of(path);
  run.file = text_of(name);
  run.delegate_flag = (_delegate != nullptr);
  run.extension_hidden = (_extension_hidden != NO);
  run.allows_other_file_types = (_allows_other_file_types != NO);
  run.can_choose_files = (_can_choose_files != NO);
  run.can_choose_directories = (_can_choose_directories != NO);
  run.allows_multiple_selection = (_allows_multiple_selection != NO);

  const char* panel_name = _open_flag ? "NSOpenPanel" : "NSSavePanel";
  // The former result goes before the answer is known, so a cancelled run cannot leave an earlier
  // choice behind.
  set_string(_filename, nullptr);
  if (_filenames != nullptr) {
    _filenames->release();
    _filenames = nullptr;
  }
  set_string(_directory, path);

  platform::cocoa::PanelAnswer answer;
  run.answered_flag = platform::cocoa::pop_panel_answer(answer);
  if (!run.answered_flag) {
    log_line((std::string(panel_name) + " runModalForDirectory:file: no answer queued: cancelled").c_str());
    run.result = NSCancelButton;
    platform::cocoa::record_panel_run(run);
    return run.result;
  }
  // Runs while the panel counts as open, before the choice is checked, so it can still change the
  // panel's settings or delegate.
  if (answer.on_run) {
    answer.on_run(*this);
  }
  // A folder in the answer stands for the user moving elsewhere in the panel; it replaces the
  // starting folder, and a typed name is joined to it.
  if (!answer.directory.empty()) {
    set_string(_directory, NSString::zw_make(answer.directory));
  }
  run.result = answer.result;
  // Turns an OK answer into a cancelled run. It changes run.result and not answer.result, so the
  // steps after a refusal must test run.result. The directory is kept.
  const auto refuse = [&](const std::string& why) {
    log_line((std::string(panel_name) + " runModalForDirectory:file: " + why + ": cancelled").c_str());
    set_string(_filename, nullptr);
    if (_filenames != nullptr) {
      _filenames->release();
      _filenames = nullptr;
    }
    run.result = NSCancelButton;
  };

  if (answer.result == NSOKButton && _open_flag) {
    std::vector<id> chosen;
    for (const std::string& p : answer.paths) {
      const bool dir_flag = is_directory(p);
      // A path that does not exist is no directory, so it is treated as a file and needs
      // _can_choose_files.
      if ((dir_flag && !_can_choose_directories) || (!dir_flag && !_can_choose_files)) {
        refuse("'" + p + "' cannot be chosen here");
        break;
      }
      // The delegate must both show the file and find it valid; when the first answer is NO, the
      // second question is not asked.
      if (!zw_shows_filename(p) || !ask_is_valid(p)) {
        refuse("'" + p + "' refused by the delegate");
        break;
      }
      NSString* s = NSString::zw_make(p);
      if (s == nullptr) {
        refuse("'" + p + "' is not UTF-8");
        break;
      }
      chosen.push_back(s);
    }
    // Tested after the loop, so two acceptable paths in a single-selection panel refuse the whole
    // choice instead of keeping the first.
    if (run.result == NSOKButton && chosen.size() > 1 && !_allows_multiple_selection) {
      refuse("several paths chosen in a single-selection panel");
    }
    if (run.result == NSOKButton) {
      // The retain matches the release in the next run or in the destructor. An OK answer without
      // paths gives an empty array and a null filename.
      _filenames = static_cast<NSArray*>(NSArray::zw_make(chosen)->retain());
      set_string(_filename, chosen.empty() ? nullptr : static_cast<NSString*>(chosen.front()));
    }
  } else if (answer.result == NSOKButton) {
    // Without a typed name the one proposed by the caller stands, as when the user just presses
    // the button.
    std::string typed = answer.typed_name.empty() ? text_of(name) : answer.typed_name;
    if (typed.empty()) {
      refuse("no name");
    } else {
      // Null when the name is not UTF-8; the delegate is then skipped and the name refused below.
      NSString* ns_typed = NSString::zw_make(typed);
      id delegate = _delegate;
      SEL sel = sel_registerName("panel:userEnteredFilename:confirmed:");
      NSString* final_name = ns_typed;
      if (ns_typed != nullptr && delegate != nullptr && class_respondsToSelector(object_getClass(delegate), sel)) {
        // The delegate may return another name, or nil to refuse. objc_msgSend is cast to the
        // method's exact signature so that the arguments, the BOOL among them, are passed as the
        // method expects.
        final_name = static_cast<NSString*>(reinterpret_cast<id (*)(id, SEL, id, id, BOOL)>(&objc_msgSend)(
            delegate, sel, static_cast<id>(this), static_cast<id>(ns_typed), YES));
      }
      if (final_name == nullptr || !NSString::zw_is_string(final_name)) {
        refuse("no usable name");
      } else {
        // Validity is asked for the full path with the delegate's final name: "/tmp" and "a.txt"
        // give "/tmp/a.txt".
        const std::string full = text_of(_directory) + "/" + final_name->zw_text();
        if (!ask_is_valid(full)) {
          refuse("'" + full + "' refused by the delegate");
        } else {
          set_string(_filename, NSString::zw_make(full));
        }
      }
    }
  }
  // Recorded last, so the entry carries the result after any refusal, the same one the caller
  // gets.
  platform::cocoa::record_panel_run(run);
  return run.result;
}

// ---- NSOpenPanel

Class NSOpenPanel::zw_class() {
  static Class cls =
      platform::cocoa::register_cxx_class("NSOpenPanel", NSSavePanel::zw_class(), sizeof(NSOpenPanel), as_imp(dealloc_imp));
  return cls;
}

NSOpenPanel::NSOpenPanel() {
  // The base constructor has already set isa to NSSavePanel's class, so it is set again here.
  isa = zw_class();
  _open_flag = true;
}

id NSOpenPanel::dealloc_imp(id self, SEL) {
  delete static_cast<NSOpenPanel*>(self);
  return nil;
}

NSOpenPanel* NSOpenPanel::openPanel() { return static_cast<NSOpenPanel*>((new NSOpenPanel)->autorelease()); }

NSArray* NSOpenPanel::filenames() const {
  // Gives an empty array, not null, before the first run and after a cancelled one.
  return (_filenames != nullptr) ? _filenames : NSArray::zw_make(std::vector<id>());
}

// ---- NSRunAlertPanel

extern "C" NSInteger NSRunAlertPanel(NSString* title, NSString* msgFormat, NSString* defaultButton,
                                     NSString* alternateButton, NSString* otherButton, ...) {
  platform::cocoa::AlertRun run;
  run.title = text_of(title);
  // Only a null button becomes "OK"; the other two stay empty when absent.
  run.default_button = (defaultButton != nullptr) ? defaultButton->zw_text() : "OK";
  run.alternate_button = text_of(alternateButton);
  run.other_button = text_of(otherButton);

  va_list ap;
  va_start(ap, otherButton);
  const std::string fmt = text_of(msgFormat);
  // Expands %@, %%, %d and %s. Anything else is copied as it stands and takes no argument, and so
  // is a lone % at the end.
  for (size_t i = 0; i < fmt.size(); ++i) {
    if (fmt[i] != '%' || i + 1 >= fmt.size()) {
      run.message += fmt[i];
      continue;
    }
    const char d = fmt[++i];
    if (d == '@') {
      id obj = va_arg(ap, id);
      // Nil prints as "(null)", a string as its text, any other object as its class name in angle
      // brackets.
      run.message += (obj == nullptr) ? "(null)"
                     : NSString::zw_is_string(obj) ? static_cast<NSString*>(obj)->zw_text()
                                                    : std::string("<") + object_getClassName(obj) + ">";
    } else if (d == '%') {
      run.message += '%';
    } else if (d == 'd') {
      run.message += std::to_string(va_arg(ap, int));
    } else if (d == 's') {
      const char* s = va_arg(ap, const char*);
      run.message += (s != nullptr) ? s : "(null)";
    } else {
      run.message += '%';
      run.message += d;
    }
  }
  va_end(ap);

  // Cancelling presses the "Cancel" button, else the "No" button, else the default one.
  const auto cancel_result = [&]() -> NSInteger {
    // "Cancel" is looked for on all three buttons before "No" is tried: with "Yes", "No" and
    // "Cancel" in that order, the result is NSAlertOtherReturn.
    for (const char* title : {"Cancel", "No"}) {
      if (run.default_button == title) {
        return NSAlertDefaultReturn;
      }
      if (run.alternate_button == title) {
        return NSAlertAlternateReturn;
      }
      if (run.other_button == title) {
        return NSAlertOtherReturn;
      }
    }
    return NSAlertDefaultReturn;
  };

  platform::cocoa::AlertAnswer answer;
  run.answered_flag = platform::cocoa::pop_alert_answer(answer);
  if (!run.answered_flag) {
    log_line(("NSRunAlertPanel '" + run.title + "': no answer queued: cancelled").c_str());
    run.result = cancel_result();
  } else {
    if (answer.on_run) {
      answer.on_run();
    }
    // An answer that names no button presses the default one. Titles are compared exactly, and
    // with equal titles the earlier button wins.
    if (answer.button.empty() || answer.button == run.default_button) {
      run.result = NSAlertDefaultReturn;
    } else if (!run.alternate_button.empty() && answer.button == run.alternate_button) {
      run.result = NSAlertAlternateReturn;
    } else if (!run.other_button.empty() && answer.button == run.other_button) {
      run.result = NSAlertOtherReturn;
    } else {
      // A title that matches no button is logged and cancelled, so a misspelt answer does not
      // press the default button by accident, unless that is also the cancelling one.
      log_line(("NSRunAlertPanel '" + run.title + "': no button '" + answer.button + "': cancelled").c_str());
      run.result = cancel_result();
    }
  }
  platform::cocoa::record_alert_run(run);
  return run.result;
}

namespace {

// Built on first use, so it is ready even for a call made during static initialisation; being
// atomic, it may be set and read from different threads.
std::atomic<bool>& application_loaded() {
  static std::atomic<bool> flag{false};
  return flag;
}

}  // namespace

extern "C" BOOL NSApplicationLoad(void) {
  application_loaded().store(true);
  return YES;
}

namespace platform::cocoa {

bool is_application_loaded() { return application_loaded().load(); }

}  // namespace platform::cocoa
