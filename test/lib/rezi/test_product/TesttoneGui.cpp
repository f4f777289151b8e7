#include "TesttoneGui.h"

#include "direzi/direzi_mac/WindowCocoa.h"
#include "rezi/HostGuiInterface.h"

// The GUI object owns its host bridge and its window.
TesttoneGui::~TesttoneGui() {
  delete _host;
  delete static_cast<direzi::WindowCocoa*>(_msg_mgr);
}
