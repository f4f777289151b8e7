#include "BandFilterUnit.h"

#include "BandsLinkStage.h"
#include "BandsPathStage.h"
#include "basic/fnc.h"

int BandFilterUnit::init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path, int band) {
  _link_ptr = &link;
  _path_ptr = &path;
  _bus_arr_ptr = &bus_arr;
  _band = band;
  _pos = 0;
  _filter.set_max_process_len(MAX_BLOCK_LEN);
  return 0;
}

void BandFilterUnit::set_type_val(double t) {
  _type_val = t;
  _update_flag.set();
}

void BandFilterUnit::set_cutoff_val(double f) {
  _cutoff_val = f;
  _update_flag.set();
}

void BandFilterUnit::set_reso_val(double r) {
  _reso_val = r;
  _update_flag.set();
}

void BandFilterUnit::set_fatness_val(double a) {
  _fatness_val = a;
  _update_flag.set();
}

void BandFilterUnit::set_sample_freq(float fs) { _filter.set_sample_freq(fs); }

void BandFilterUnit::set_default_state() {
  _pos = 0;
  set_cutoff_val(DEFAULT_CUTOFF);
  set_fatness_val(DEFAULT_FATNESS);
  set_reso_val(DEFAULT_RESO);
  set_type_val(DEFAULT_TYPE);
  clear_buffers();
}

void BandFilterUnit::clear_buffers() {
  _pos = 0;
  _filter.clear_buffers();
  _update_flag.set();
}

void BandFilterUnit::update_time() { update_params(true); }

void BandFilterUnit::tick(long /*len*/) {
  _pos = 0;
  update_params(false);
}

void BandFilterUnit::update_params(bool force) {
  if (!(force || _update_flag())) {
    return;
  }
  _update_flag.reset();
  const int type = basic::round_int(_type_val);
  const bool link = (_link_ptr != nullptr && _link_ptr->get_freq_link_flag());
  float f = float(_cutoff_val);
  if (link) {
    f = _link_ptr->get_link_freq(_band);
  }
  _filter.set_freq(f);
  if (link && _band == 0) {
    notify_change();
  }
  _filter.set_type(type);
  _filter.set_reso(float(_reso_val));
  _filter.set_fatness(float(_fatness_val));
  _filter.update_filter();
}

void BandFilterUnit::process_block(long len) {
  float* buf = &(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_pos];
  _filter.process_block(buf, buf, len);
  _pos += len;
}
