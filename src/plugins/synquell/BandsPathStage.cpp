/*
 * Turns three serial switches into a pattern number from 0 to 7 and copies that pattern's four
 * records out of a constant table. A switch change only raises a flag; update_params caches the
 * switches and rewrites the records, which the bands read through use_band_connection.
 */
#include "BandsPathStage.h"

#include "fb_lib/ParamLink.h"

namespace {

// Fills the fields of a record that name no buffer.
constexpr int NO = -1;

// Records of bands 1 to 4 for each pattern; see write_pattern for the index.
constexpr BandCnx PATTERN_ARR[8][BandsPathStage::NBR_BANDS] = {
  {{7, NO, 11, NO}, {8, NO, 11, NO}, {9, NO, 11, NO}, {10, NO, 11, NO}},
  {{7, NO, 11, NO}, {8, NO, 11, NO}, {9, NO, 11, NO}, {10, 11, 12, NO}},
  {{7, NO, 11, NO}, {8, 11, 12, NO}, {9, NO, 11, NO}, {10, NO, 11, NO}},
  {{7, NO, 11, NO}, {8, 11, 12, NO}, {9, NO, 11, NO}, {10, 11, 12, NO}},
  {{7, NO, 11, NO}, {8, NO, 12, 11}, {9, 11, 12, NO}, {10, 11, 12, NO}},
  {{7, NO, 11, NO}, {8, NO, 12, 11}, {9, 11, 12, NO}, {10, 12, 11, NO}},
  {{7, NO, 11, NO}, {8, 11, 12, NO}, {9, 12, 11, NO}, {10, 12, 11, NO}},
  {{7, NO, 11, NO}, {8, 11, 12, NO}, {9, 12, 11, NO}, {10, 11, 12, NO}},
};

}  // namespace

BandsPathStage::BandsPathStage() {
  for (auto& s : _switch_arr) {
    s.set_target(_change_flag);
  }
  // Gives the bands valid, all-parallel records even before init, matching the cached flags, which
  // start false.
  write_pattern(0);
}

int BandsPathStage::init(rezi::PluginInternal& plugin) {
  FbtParamSPtr sptr_arr[Switch_NBR_ELT] = {FbtParamSPtr(new fb_lib::ParamSerialFlagGlobal),
                                           FbtParamSPtr(new fb_lib::ParamSerialFlag12),
                                           FbtParamSPtr(new fb_lib::ParamSerialFlag34)};
  for (int s = 0; s < Switch_NBR_ELT; ++s) {
    sptr_arr[s]->init(0, 0);
    _switch_arr[s].bind(sptr_arr[s], plugin);
  }
  return init();
}

int BandsPathStage::init() {
  // Works from the cached flags, not from the switches; those are read in update_params.
  update_cnx();
  return 0;
}

void BandsPathStage::set_switch_val(Switch sw, double val) {
  _switch_arr[sw].set_val(val);
}

void BandsPathStage::update_params(bool force) {
  if (_change_flag() || force) {
    _change_flag.reset();
    // Only a value of exactly 1 counts as serial.
    _serial_global_flag = (get_switch_val(Switch_GLOBAL) == 1);
    _serial_12_flag = (get_switch_val(Switch_12) == 1);
    _serial_34_flag = (get_switch_val(Switch_34) == 1);
    update_cnx();
  }
}

void BandsPathStage::tick(long /*nbr_spl*/) { update_params(false); }

void BandsPathStage::update_cnx() {
  // With "Band 12-34" and "Band 3-4" on, 4 + 0 + 1 selects pattern 5.
  write_pattern((_serial_global_flag ? 4 : 0) + (_serial_12_flag ? 2 : 0)
                + (_serial_34_flag ? 1 : 0));
}

// The pattern must be within 0 to 7, as it is not checked. Records are overwritten in place, so a
// reference from use_band_connection stays valid but its content changes.
void BandsPathStage::write_pattern(int pattern) {
  for (int b = 0; b < NBR_BANDS; ++b) {
    _cnx_arr[b] = PATTERN_ARR[pattern][b];
  }
}

void BandsPathStage::set_default_state() {
  for (int s = 0; s < Switch_NBR_ELT; ++s) {
    set_switch_val(Switch(s), 0);
  }
}
