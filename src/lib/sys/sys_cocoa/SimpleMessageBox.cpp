#include "sys/sys_cocoa/SimpleMessageBox.h"

#include "platform/cocoa/AppKit.h"
#include "sys/sys_cocoa/LocalAutoreleasePool.h"
#include "sys/sys_cocoa/ModalScope.h"

namespace sys {

namespace {

NSString* make_string(const char* txt_0) {
  NSString* s = NSString::alloc()->initWithBytes_length_encoding(txt_0, std::char_traits<char>::length(txt_0),
                                                                  NSUTF8StringEncoding);
  return (s != nullptr) ? s->autorelease() : nullptr;
}

}  // namespace

int SimpleMessageBox::ask(const std::string& title, const std::string& msg, Type type, int neg_default_flag) {
  SimpleMessageBoxImpl impl;
  return impl.do_ask(title, msg, type, neg_default_flag);
}

int SimpleMessageBoxImpl::do_ask(const std::string& title, const std::string& msg, SimpleMessageBox::Type type,
                                 int neg_default_flag) {
  LocalAutoreleasePool pool;
  NSString* ns_title = make_string(title.c_str());
  NSString* ns_msg = make_string(msg.c_str());
  // The message goes in as an argument of "%@", so a "%" in it is shown as it is.
  NSString* fmt = make_string("%@");

  ModalScope modal;
  if (type == SimpleMessageBox::Type_OK) {
    return static_cast<int>(NSRunAlertPanel(ns_title, fmt, make_string("OK"), nullptr, nullptr, ns_msg));
  }
  if (type == SimpleMessageBox::Type_OK_CANCEL || type == SimpleMessageBox::Type_YES_NO) {
    NSString* pos = make_string(type == SimpleMessageBox::Type_OK_CANCEL ? "OK" : "Yes");
    NSString* neg = make_string(type == SimpleMessageBox::Type_OK_CANCEL ? "Cancel" : "No");
    if (neg_default_flag != 0) {
      return static_cast<int>(NSRunAlertPanel(ns_title, fmt, neg, pos, nullptr, ns_msg));
    }
    return 1 - static_cast<int>(NSRunAlertPanel(ns_title, fmt, pos, neg, nullptr, ns_msg));
  }
  return -1;
}

}  // namespace sys
