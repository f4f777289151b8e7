/*
 * Mixes a piece of the band's work bus into its forward bus, moving _offset on even without one,
 * so that successive pieces stay aligned until the tick.
 */
#include "BandFinalUnit.h"

#include "BandsPathStage.h"
#include "dsp/BasicMixing.h"

int BandFinalUnit::init(BusArr& bus_arr, BandsPathStage& path, int band) {
  _bus_arr_ptr = &bus_arr;
  _path_ptr = &path;
  _band = band;
  return 0;
}

void BandFinalUnit::process_block(long len) {
  const BandCnx& cnx = _path_ptr->use_band_connection(_band);
  if (cnx._fwd >= 0) {
    dsp::BasicMixing::mix_1_1(&(*_bus_arr_ptr)[cnx._fwd][_offset],
                              &(*_bus_arr_ptr)[cnx._work][_offset], len);
  }
  _offset += len;
}
