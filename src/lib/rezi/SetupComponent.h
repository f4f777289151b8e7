#pragma once

namespace rezi {

class SetupMgr;

// What every setup-menu listener keeps: its way back to the setup manager.
class SetupComponent {
public:
  virtual ~SetupComponent() = default;

  void set_setup_mgr(SetupMgr& mgr) { _setup_mgr = &mgr; }
  SetupMgr* use_setup_mgr() const { return _setup_mgr; }

private:
  SetupMgr* _setup_mgr = nullptr;
};

}  // namespace rezi
