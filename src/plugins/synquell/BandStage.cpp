/*
 * Runs one band by handing set-up, ticks and audio to its six units in a fixed order. A tick moves
 * the parameters, then puts the units back to frame 0; the block may then be processed in several
 * consecutive pieces, each unit keeping its own position. For each piece the head decides whether
 * the wet chain runs, and that answer steers the filter and distortion, while blend, placement and
 * forward run either way.
 */
#include "BandStage.h"

int BandStage::init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsLinkStage& link,
                    BandsPathStage& path, rezi::ModChannel& channel, rezi::FreqUnit& freq_unit,
                    int band) {
  _tap_delay.init(plugin, bus_arr, link, path, channel, band);
  _filter.init(plugin, bus_arr, link, path, channel, freq_unit, band);
  _disto.init(plugin, bus_arr, path, channel, band);
  _dry_wet.init(plugin, bus_arr, path, channel, band);
  _stereo_level.init(plugin, bus_arr, path, channel, band);
  _final.init(bus_arr, path, band);
  _path_ptr = &path;
  _bus_arr_ptr = &bus_arr;
  _band = band;
  return 0;
}

int BandStage::init(BusArr& bus_arr, BandsLinkStage& link, BandsPathStage& path,
                    rezi::TimeUnit& tu, int band) {
  // Only the tap delay takes the time unit here; in the other init it gets it from the plug-in.
  _tap_delay.init(bus_arr, link, path, tu, band);
  _filter.init(bus_arr, link, path, band);
  _disto.init(bus_arr, path, band);
  _dry_wet.init(bus_arr, path, band);
  _stereo_level.init(bus_arr, path, band);
  _final.init(bus_arr, path, band);
  _path_ptr = &path;
  _bus_arr_ptr = &bus_arr;
  _band = band;
  return 0;
}

bool BandStage::tick_params(long len) {
  // The |= evaluates its right side even when woken is already true, so every unit's parameters
  // advance; a short-circuiting || would leave later ones behind.
  bool woken = _tap_delay.tick_params(len);
  woken |= _filter.tick_params(len);
  woken |= _disto.tick_params(len);
  woken |= _dry_wet.tick_params(len);
  woken |= _stereo_level.tick_params(len);
  return woken;
}

void BandStage::tick_state(long len) {
  _tap_delay.tick_state(len);
  _filter.tick_state(len);
  _disto.tick_state(len);
  _dry_wet.tick_state(len);
  _stereo_level.tick_state(len);
  _final.tick(len);
}

void BandStage::set_wake(rezi::ParamWake& wake) {
  _tap_delay.set_wake(wake);
  _filter.set_wake(wake);
  _disto.set_wake(wake);
  _dry_wet.set_wake(wake);
  _stereo_level.set_wake(wake);
}

bool BandStage::process_block_head(long len, bool hpf_flag, float* block) {
  if (_dry_wet.need_band_processing()) {
    float* out = _tap_delay.read_block(len, block);
    if (hpf_flag) {
      _tap_delay.use_hpf().process_block(out, out, len);
    }
    return true;
  }
  // A dry band still records its input, so the delay memory holds recent sound when the wet chain
  // comes back.
  _tap_delay.process_input_only(len);
  return false;
}

bool BandStage::process_block_head_src(long len, float* block, const float*& src) {
  if (_dry_wet.need_band_processing()) {
    src = _tap_delay.read_block_or_input(len, block);
    return true;
  }
  _tap_delay.process_input_only(len);
  // The head has written nothing to block here, so the caller must go by the returned false before
  // using src.
  src = block;
  return false;
}

template <bool STEREO>
void BandStage::process_block_tail(long len, bool disto_flag, float* block) {
  process_block_blend(len, disto_flag, block);
  if constexpr (STEREO) {
    _stereo_level.process_block_stereo(len, block);
  } else {
    _stereo_level.process_block_mono(len, block);
  }
  process_block_forward(len);
}

void BandStage::process_block_blend(long len, bool disto_flag, float* block) {
  if (disto_flag) {
    _disto.process_block(len);
  }
  _dry_wet.process_block(len, block);
}

// Reads the band's work bus, not a caller's block, so a band worked in a separate block would
// forward stale frames.
void BandStage::process_block_forward(long len) { _final.process_block(len); }

// The template's body is in this source file, so both variants are instantiated here for callers
// in other files to link against.
template void BandStage::process_block_tail<true>(long len, bool disto_flag, float* block);
template void BandStage::process_block_tail<false>(long len, bool disto_flag, float* block);

template <bool STEREO>
void BandStage::process_block(long len) {
  // Asked once per piece and reused for the filter and the distortion, so the two cannot disagree
  // within it.
  const bool wet_flag = process_block_head(len);
  if (wet_flag) {
    _filter.process_block(len);
  }
  process_block_tail<STEREO>(len, wet_flag);
}

void BandStage::process_block_stereo(long len) { process_block<true>(len); }

void BandStage::process_block_mono(long len) { process_block<false>(len); }

void BandStage::update_time() {
  _tap_delay.update_time();
  _filter.update_time();
  _disto.update_time();
  _dry_wet.update_time();
  _stereo_level.update_time();
  _final.update_time();
}

void BandStage::set_sample_freq(float fs) {
  _tap_delay.set_sample_freq(fs);
  _filter.set_sample_freq(fs);
  _disto.set_sample_freq(fs);
  _dry_wet.set_sample_freq(fs);
  _stereo_level.set_sample_freq(fs);
}

void BandStage::clear_buffers() {
  _tap_delay.clear_buffers();
  _filter.clear_buffers();
  _disto.clear_buffers();
  _dry_wet.clear_buffers();
  _stereo_level.clear_buffers();
  _final.clear_buffers();
}

void BandStage::set_default_state() {
  _tap_delay.set_default_state();
  _filter.set_default_state();
  _disto.set_default_state();
  _dry_wet.set_default_state();
  _stereo_level.set_default_state();
}

void BandStage::activate_rms_detection(bool input_flag, bool output_flag) {
  _tap_delay.activate_rms_detection(input_flag);
  _dry_wet.activate_rms_detection(output_flag);
}
