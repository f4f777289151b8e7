/*
 * Numbers the types so that a value indexes FilterModule's tables directly. FilterTypeCtrl works
 * out the same numbers from family starts and offsets (HP starts at 7, its STD types at 10), so
 * moving or inserting an entry means changing its BASE, compose and decompose too.
 */
#pragma once

namespace fb_lib {

// The 30 filter types, in the order of their names (FilterModule::_type_name_arr).
enum FilterType {
  FilterType_LP_SVF_12 = 0,
  FilterType_LP_SVF_24,
  FilterType_LP_SVF_36,
  FilterType_LP_STD_6,
  FilterType_LP_STD_12,
  FilterType_LP_STD_24,
  FilterType_LP_STD_36,
  FilterType_HP_SVF_12,
  FilterType_HP_SVF_24,
  FilterType_HP_SVF_36,
  FilterType_HP_STD_6,
  FilterType_HP_STD_12,
  FilterType_HP_STD_24,
  FilterType_HP_STD_36,
  FilterType_BP_SVF_6,
  FilterType_BP_SVF_12,
  FilterType_BP_SVF_18,
  FilterType_BP_STD_6,
  FilterType_BP_STD_12,
  FilterType_BP_STD_18,
  FilterType_PEAK_SVF_2P,
  FilterType_PEAK_SVF_4P,
  FilterType_PEAK_STD_2P,
  FilterType_PEAK_STD_4P,
  FilterType_NOTCH_SVF,
  FilterType_NOTCH_STD,
  FilterType_LP_MOOG,
  FilterType_COMB_POS,
  FilterType_COMB_NEG,
  FilterType_RING_MOD,

  FilterType_NBR_ELT
};

}  // namespace fb_lib
