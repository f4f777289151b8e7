#pragma once
// Brings a random or mutated instrument program back into a sane gain staging: recomputes the
// VCA gain from the oscillator, sub and noise levels, scales the mix-matrix cells of each band
// to at most unity, moves band cutoffs out of their silent or harsh corners and recomputes the
// master level from the band outputs along the routing. Works on the slot in place.

#include "rezi/PresetStLdMgr.h"

namespace rezi {
class ProgramSlot;
}

class PresetConsistency : public rezi::PresetConsistencyInterface {
public:
  static constexpr int NBR_BANDS = 4;
  static constexpr int NBR_ROWS = 4;

  // Host indices of the handled parameters.
  enum {
    IDX_SUB_GAIN = 277,
    IDX_OSC_SPREAD = 362,
    IDX_OSC_BAL = 376,
    IDX_NOISE_GAIN = 319,
    IDX_NOISE_BAL = 347,
    IDX_VCA_GAIN = 390,
    IDX_SWITCH = 405,
    IDX_MATRIX = 406,
    MATRIX_STRIDE = 14,
    IDX_MASTER = 630,
    IDX_ROUTE_S2 = 649,
    IDX_ROUTE_S1 = 650,
    IDX_ROUTE_S3 = 651,
    IDX_BAND = 652,
    BAND_STRIDE = 141,
    BAND_FILT_TYPE = 14,
    BAND_FILT_CUTOFF = 15,
    BAND_FILT_FATNESS = 29,
    BAND_DIST_LVL = 71,
    BAND_DIST_DENSITY = 85,
    BAND_VOLUME = 113,
  };

  void get_data(const rezi::ProgramSlot& slot);
  void fix_data();
  void update_data(rezi::ProgramSlot& slot) const;
  void fix_band_filter_data();

  double get_max_gain_mul(const rezi::ProgramSlot&, int, double x, double) const { return x; }
  double get_max_gain_add(const rezi::ProgramSlot&, int, double x, double) const { return x; }

  double get_vca_gain() const { return _vca_gain; }
  double get_master() const { return _master; }
  double get_cell(int c) const { return _cell_arr[c]; }
  double get_cutoff(int band) const { return _band_arr[band]._cutoff; }

protected:
  void do_check_preset(rezi::ProgramSlot& slot) override;

private:
  class Band {
  public:
    int _type = 0;
    double _cutoff = 20;
    double _fatness = 0;
    double _dist_lvl = 0;
    double _dist_density = 0;
    double _volume = 0;
  };

  void get_pre_vca_data(const rezi::ProgramSlot& slot);
  void get_mix_data(const rezi::ProgramSlot& slot);
  void get_band_data(const rezi::ProgramSlot& slot);
  void get_misc_data(const rezi::ProgramSlot& slot);
  void fix_vca_data();
  void fix_mix_data();
  void fix_band_data();
  void update_pre_vca_data(rezi::ProgramSlot& slot) const;
  void update_mix_data(rezi::ProgramSlot& slot) const;
  void update_band_data(rezi::ProgramSlot& slot) const;
  void update_misc_data(rezi::ProgramSlot& slot) const;

  double _sub_gain = 0;
  double _spread = 0;
  double _osc_bal = 0;
  double _noise_gain = 0;
  double _noise_bal = 0;
  double _vca_gain = 0;
  double _cell_arr[NBR_ROWS * NBR_BANDS] = {};
  Band _band_arr[NBR_BANDS];
  double _master = 0;
  bool _row3_flag = false;
  bool _s1_flag = false;
  bool _s2_flag = false;
  bool _s3_flag = false;
  double _row_lvl_arr[NBR_ROWS] = {};
  double _band_in_arr[NBR_BANDS] = {};
};
