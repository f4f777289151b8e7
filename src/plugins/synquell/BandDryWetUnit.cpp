/*
 * Mixes a band's processed work buffer with its dry signal, the band input plus the serial input
 * where there is one. process_block cuts each call into fading and constant stretches, hands them
 * to the two mixing methods and meters the mixed result. The stretches share one offset into the
 * buses, which tick_state rewinds, so it has to run before a tick's blocks.
 */
#include "BandDryWetUnit.h"

#include "BandsPathStage.h"
#include "ParamBandDryWet.h"
#include "dsp/BasicMixing.h"

#include <algorithm>

BandDryWetUnit::BandDryWetUnit() {
  _param.set_target(*this);
  _param.set_val(1.0);
}

int BandDryWetUnit::init(rezi::PluginInternal& plugin, BusArr& bus_arr, BandsPathStage& path,
                         rezi::ModChannel& channel, int band) {
  auto* p = new ParamBandDryWet;
  FbtParamSPtr sptr(p);
  p->init(1.0, 5, band);
  _param.bind(sptr, plugin, 0, channel, 0.1f);
  return init(bus_arr, path, band);
}

int BandDryWetUnit::init(BusArr& bus_arr, BandsPathStage& path, int band) {
  _band = band;
  _bus_arr_ptr = &bus_arr;
  _path_ptr = &path;
  _vu_out.set_analysis_time(250);
  return 0;
}

void BandDryWetUnit::set_wet_val(float w) { _param.set_val(w); }

bool BandDryWetUnit::tick_params(long len) { return _param.tick_woken(len); }

void BandDryWetUnit::tick_state(long /*len*/) { _offset = 0; }

void BandDryWetUnit::set_wake(rezi::ParamWake& wake) { _param.set_wake(wake); }

void BandDryWetUnit::update_time() {
  _param.update_time();
  _changed_flag.store(true, std::memory_order_release);
}

void BandDryWetUnit::set_sample_freq(float fs) {
  _param.set_sample_freq(fs);
  _vu_out.set_sample_freq(fs);
}

void BandDryWetUnit::update_params(bool force) {
  // The exchange stands first so that a forced update takes the flag as well; the other way round
  // it would stay raised.
  if (_changed_flag.exchange(false, std::memory_order_acquire) || force) {
    _wet_cur = float(_param.get_val());
  }
}

void BandDryWetUnit::init_fade() {
  if (_wet_cur != _wet_prev) {
    _fade_remain = FADE_LEN;
  }
}

void BandDryWetUnit::clear_buffers() {
  _param.clear_buffers();
  _fade_remain = 0;
  _vu_out.clear_buffers();
  _changed_flag.store(false, std::memory_order_relaxed);
  // The mix starts where it stands: after a clear there is nothing to fade from.
  _wet_cur = float(_param.get_val());
  _wet_prev = _wet_cur;
}

void BandDryWetUnit::process_block(long len, float* block) {
  if (block == nullptr) {
    // A caller's block replaces only the work buffer; the dry signal is still read from the buses
    // at _offset.
    block = &(*_bus_arr_ptr)[_path_ptr->use_band_connection(_band)._work][_offset];
  }
  float* work = block;
  long rem = len;
  while (rem > 0) {
    if (_fade_remain == 0) {
      // The old share must be saved before the new one is read, or init_fade would see no
      // difference. A change that arrives during a fade waits until the fade has ended.
      save_params();
      update_params(false);
      init_fade();
      if (_fade_remain == 0) {
        process_block_cv(rem, _wet_cur, work);
        _vu_out.process(work, int(rem));
        _offset += int(rem);
        return;
      }
    }
    const float step = (_wet_cur - _wet_prev) * 0.00390625f;
    // A fade can span several calls: from 0 to 1 with 156 frames left, it resumes at 100 / 256 =
    // 0.390625.
    const float beg = _wet_prev + float(FADE_LEN - _fade_remain) * step;
    const long n = long(std::min<std::int64_t>(rem, _fade_remain));
    process_block_vv(n, beg, step, work);
    _vu_out.process(work, int(n));
    _offset += int(n);
    work += n;
    _fade_remain -= n;
    rem -= n;
  }
}

void BandDryWetUnit::process_block_cv(long len, float w, float* work) {
  const BandCnx& cnx = _path_ptr->use_band_connection(_band);
  if (work == nullptr) {
    work = &(*_bus_arr_ptr)[cnx._work][_offset];
  }
  const float* dry = &(*_bus_arr_ptr)[cnx._in][_offset];
  const float* ser = (cnx._serial_in >= 0) ? &(*_bus_arr_ptr)[cnx._serial_in][_offset] : nullptr;
  if (w == 1) {
    return;
  }
  // Fully dry overwrites the work buffer, whatever it held.
  if (w == 0) {
    if (ser != nullptr) {
      dsp::BasicMixing::copy_2_1(work, dry, ser, len);
    } else {
      dsp::BasicMixing::copy_1_1(work, dry, len);
    }
    return;
  }
  dsp::BasicMixing::scale_1_v(work, len, w);
  if (ser != nullptr) {
    dsp::BasicMixing::mix_2_1_v(work, dry, ser, len, 1 - w);
  } else {
    dsp::BasicMixing::mix_1_1_v(work, dry, len, 1 - w);
  }
}

void BandDryWetUnit::process_block_vv(long len, float beg, float step, float* work) {
  const BandCnx& cnx = _path_ptr->use_band_connection(_band);
  if (work == nullptr) {
    work = &(*_bus_arr_ptr)[cnx._work][_offset];
  }
  const float* dry = &(*_bus_arr_ptr)[cnx._in][_offset];
  const float end = beg + float(len) * step;
  // The wet is scaled first because the mix adds onto it. The shares sum to 1 throughout: wet from
  // 0.25 to 0.5 goes with dry from 0.75 to 0.5.
  dsp::BasicMixing::scale_1_vlr(work, len, beg, end);
  if (cnx._serial_in >= 0) {
    const float* ser = &(*_bus_arr_ptr)[cnx._serial_in][_offset];
    dsp::BasicMixing::mix_2_1_vlr(work, dry, ser, len, 1 - beg, 1 - end);
  } else {
    dsp::BasicMixing::mix_1_1_vlr(work, dry, len, 1 - beg, 1 - end);
  }
}
