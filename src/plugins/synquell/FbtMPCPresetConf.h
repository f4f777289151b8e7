#pragma once

#include "rezi/MPCPresetConf.h"

// The instrument's factory presets of per-parameter MIDI control.
class FbtMPCPresetConf : public rezi::MPCPresetConf {
public:
  static const FbtMPCPresetConf& use_preset_conf();

private:
  FbtMPCPresetConf();
};
