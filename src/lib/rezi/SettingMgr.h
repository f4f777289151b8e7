#pragma once

#include "basic/SettingMgrInterface.h"
#include "rezi/DspInterface.h"

namespace rezi {

// The plug-in's settings-file manager: a generic setting manager whose clients are the
// plug-in's parts (MIDI manager, parameter order, ...). The plug-in's own section name,
// version text and autoload are added with the programs-and-setup layer.
class SettingMgr : public basic::SettingMgrInterface {
public:
  ~SettingMgr() override = default;
};

// Gives a product DSP its settings manager.
class SettingDspMixin : public virtual DspInterface {
public:
  SettingMgr& use_settings() override { return _settings; }
  const SettingMgr& use_settings() const override { return _settings; }

private:
  SettingMgr _settings;
};

}  // namespace rezi
