#pragma once
// The effect's preset consistency check, run on every program the keyboard mutation makes:
// sorts the three split frequencies, brings the volumes of the active bands to a geometric mean
// of 1 and removes the width-weighted mean from their pans. Works on member data only, so a
// check allocates nothing.

#include <cstdint>

#include "rezi/PresetStLdMgr.h"

namespace rezi {
class ProgramSlot;
}

class PresetConsistency : public rezi::PresetConsistencyInterface {
public:
  static constexpr int NBR_BANDS = 4;
  static constexpr int NBR_SPLITS = 3;

  // The program must hold the effect's 100 values; another one is left as it is.
  void get_settings(const rezi::ProgramSlot& prog);
  void fix_freqs();
  void fix_other();
  void store_settings(rezi::ProgramSlot& prog) const;

  std::int64_t get_nbr_active_bands() const { return _nbr_bands; }
  float get_band_width(int band) const { return _width_arr[band]; }
  float get_split(int index) const { return _split_arr[index]; }
  float get_volume(int band) const { return _band_arr[band]._vol; }
  float get_pan(int band) const { return _band_arr[band]._pan; }

protected:
  void do_check_preset(rezi::ProgramSlot& prog) override;

private:
  class Band {
  public:
    float _vol = 0;    // 0 .. 10
    float _pan = 0;    // -1 .. 1
    float _shape = 0;  // normalised
    float _body = 0;   // normalised
  };

  Band _band_arr[NBR_BANDS];
  float _split_arr[NBR_SPLITS] = {};
  std::int64_t _nbr_bands = 0;
  float _width_arr[NBR_BANDS] = {};
};
