#include "FbtPresetMgr.h"

FbtPresetMgr::FbtPresetMgr(int nbr_presets) : _nbr_presets(nbr_presets) {}

int FbtPresetMgr::init(FBTessalyGui& gui, const char*) {
  _gui_ptr = &gui;
  return 0;
}

void FbtPresetMgr::restore() {}

void FbtPresetMgr::set_bank_from_dsp(const rezi::BankManager&) {}
