/*
 * Replacing the host or the window deletes the former one, except when the same pointer is passed
 * again, which would otherwise be left dangling.
 */
#include "FBTessalyGui.h"

#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/HostGuiInterface.h"

FBTessalyGui::~FBTessalyGui() {
  delete _host;
  // The cast gives back the type, without which no destructor would run.
  delete static_cast<direzi::WindowCocoa*>(_msg_mgr);
}

void FBTessalyGui::set_host(rezi::HostGuiInterface& host) {
  if (_host != &host) delete _host;
  _host = &host;
}

void FBTessalyGui::set_msg_mgr_ptr(void* msg_mgr) {
  if (_msg_mgr != msg_mgr) delete static_cast<direzi::WindowCocoa*>(_msg_mgr);
  _msg_mgr = msg_mgr;
}
