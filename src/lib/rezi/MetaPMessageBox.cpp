/*
 * Reports a scan through a system message box of the OK type, built anew for each report.
 */
#include "rezi/MetaPMessageBox.h"

#include "sys/sys_cocoa/SimpleMessageBox.h"

namespace rezi {

MetaPMessageBox& MetaPMessageBox::use_instance() {
  static MetaPMessageBox box;
  return box;
}

void MetaPMessageBox::report_scan(const std::string& title, const std::string& msg) {
  sys::SimpleMessageBox box;
  box.ask(title, msg, sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace rezi
