#include "TesttoneGui.h"

#include "rezi/HostGuiInterface.h"

// The GUI object owns its host bridge.
TesttoneGui::~TesttoneGui() { delete _host; }
