#pragma once

namespace rezi {

class SetupMgr;

// The second interface of a product's GUI class: the host adapter's way to the setup menu.
class GuiSetupInterface {
public:
  virtual ~GuiSetupInterface() = default;
  virtual SetupMgr& use_setup_mgr() = 0;
};

}  // namespace rezi
