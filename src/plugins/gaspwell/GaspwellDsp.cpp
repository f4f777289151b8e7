#include "gaspwell/GaspwellDsp.h"

#include "rezi/HostBlockGuards.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dsp/BasicMixing.h"
#include "gaspwell/ShortBlock.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "zolt/zdbg/Log.h"

GaspwellDsp::GaspwellDsp() {
  rezi::EffectDspTools::name_stereo_pins(_in_pin, _out_pin);
}

int GaspwellDsp::init() {
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  if (_host_ptr != nullptr) _host_ptr->init();

  auto* tempo = new rezi::ParamTempo("%.3f");
  ParamSPtr tempo_sp(tempo);
  tempo->init(120.0, 0, get_time_unit());
  register_param(tempo_sp, -1);
  _tempo_ptr = tempo;
  tempo->set_notified(&_flag_tempo);

  int ret = _comb_stage.init(*this);
  if (ret == 0) ret = _disto_stage.init(*this);
  if (ret == 0) ret = _filter_stage.init(*this);
  update_can_tempo();

  rezi::EffectDspTools::bind_midi(_host_ptr, SCALAR_LFO_BASE, get_nbr_full_lfo());
  if (ret != 0) return ret;
  return init_settings();
}

void GaspwellDsp::set_default_state() {
  _tempo_ptr->set_val(120.0);
  clear_buffers();
  _comb_stage.set_default_state();
  _disto_stage.set_default_state();
  _filter_stage.set_default_state();
}

void GaspwellDsp::restore() {
  _filter_stage.restore();
  _disto_stage.restore();
  _comb_stage.restore();
  restore_settings();
  restore_plugin_internal();
  _tempo_ptr = nullptr;
}

void GaspwellDsp::set_sample_freq(float fs) {
  if (!(fs >= float(MIN_SAMPLE_FREQ) && fs <= float(MAX_SAMPLE_FREQ))) {
    char txt[32];
    std::snprintf(txt, sizeof(txt), "%g", double(fs));
    ZOLT_LOG_ERROR("GaspwellDsp: sample rate %1% Hz refused (44100 to 384000 Hz)", static_cast<const char*>(txt));
    return;
  }
  _sample_freq = fs;
  _synth.set_sample_freq(fs);
  _comb_stage.set_sample_freq(fs);
  _filter_stage.set_sample_freq(fs);
  _disto_stage.set_sample_freq(fs);
}

rezi::NormalizedParamInterface& GaspwellDsp::get_param_ref(int index) const {
  if (index < 0 || index >= NBR_PARAM) throw std::out_of_range("GaspwellDsp::get_param_ref(): index out of range.");
  return use_param(index);
}

double GaspwellDsp::get_property(const char* name) const { return rezi::EffectDspTools::get_property(name); }

std::string GaspwellDsp::get_string_property(const char* name) const {
  return rezi::EffectDspTools::get_string_property(name);
}

void GaspwellDsp::update_can_tempo() { rezi::EffectDspTools::update_can_tempo(_host_ptr, _tempo_ptr); }

void GaspwellDsp::clear_buffers() {
  _clear_req.store(true, std::memory_order_release);
  update_can_tempo();
}

void GaspwellDsp::set_tempo(float bpm) {
  rezi::EffectDspTools::take_host_tempo(_host_ptr, _tempo_ptr, bpm);
}

void GaspwellDsp::send_scalar_msg(int index, float value) {
  rezi::EffectDspTools::send_lfo_phase(*this, SCALAR_LFO_BASE, index, value);
}

int GaspwellDsp::do_send_midi_note_on(int chn, int note, float pitch, float glide, float velo, bool flag) {
  _synth.enqueue_note_on(chn, note, pitch, glide, velo, flag);
  return 1;
}

int GaspwellDsp::do_send_midi_note_off(int chn, int note, float velo) {
  _synth.enqueue_note_off(chn, note, velo);
  return 1;
}

int GaspwellDsp::do_send_midi_velo(int chn, int note, float velo) {
  _synth.enqueue_velo(chn, note, velo);
  return 1;
}

int GaspwellDsp::do_send_midi_pitch_bend(int chn, float bend) {
  _synth.enqueue_pitch_bend(chn, bend);
  return 1;
}

void GaspwellDsp::do_process_replacing(float** dst_arr, const float** src_arr, long nbr_spl, bool /*flag*/) {
  _mix_flag = false;
  process_block(dst_arr, src_arr, nbr_spl);
}

void GaspwellDsp::do_process_mix(float** dst_arr, const float** src_arr, long nbr_spl, bool /*flag*/) {
  _mix_flag = true;
  process_block(dst_arr, src_arr, nbr_spl);
}

// In line in process_block, its one caller: a short block's cost is mostly calls.
[[gnu::always_inline]] inline void GaspwellDsp::process_frame(float** dst_arr, const float* src_l, const float* src_r,
                                                              int nbr_chn, long pos, long nbr_spl) {
  _synth.set_nbr_chn(nbr_chn);
  _disto_stage.set_nbr_chn(nbr_chn);
  _filter_stage.set_nbr_chn(nbr_chn);
  float* work[2] = {_buf_l, nbr_chn == 2 ? _buf_r : nullptr};
  const float* src[2] = {src_l, src_r};
  _synth.process_in_line(work, src, nbr_chn, nbr_spl);
  if (short_block::silence_non_finite(work, nbr_chn, nbr_spl)) {
    // A NaN or an infinity stays in the combs' lines and filters, and the shaper would make it
    // a full-scale offset: silence until the combs are cleared, before the next block.
    _clear_req.store(true, std::memory_order_release);
  }
  // The filter's offsets against denormals added as the shaper writes a short stereo block.
  const bool vacc = DistoStage::with_offsets(nbr_chn, nbr_spl);
  _disto_stage.process_in_line(work, nbr_chn, nbr_spl, vacc);
  _filter_stage.process_in_line(work, nbr_chn, nbr_spl, vacc);
  if (nbr_chn == 2) {
    if (_mix_flag) {
      dsp::BasicMixing::mix_2_2(dst_arr[0] + pos, dst_arr[1] + pos, _buf_l, _buf_r, nbr_spl);
    } else {
      float* const d[2] = {dst_arr[0] + pos, dst_arr[1] + pos};
      const float* const s[2] = {_buf_l, _buf_r};
      short_block::copy(d, s, 2, nbr_spl);
    }
  } else if (_mix_flag) {
    dsp::BasicMixing::mix_1_1(dst_arr[0] + pos, _buf_l, nbr_spl);
  } else {
    float* const d[2] = {dst_arr[0] + pos, nullptr};
    const float* const s[2] = {_buf_l, nullptr};
    short_block::copy(d, s, 1, nbr_spl);
  }
}

// In line in process_block, its one caller.
[[gnu::always_inline]] inline void GaspwellDsp::process_sub_block(float** dst_arr, const float** src_arr, long pos,
                                                                  long len, bool in_stereo, bool out_stereo) {
  ++_nbr_sub_blocks;
  _last_sub_block_len = len;
  check_tempo();
  _comb_stage.tick(len);
  _filter_stage.tick(len);
  const float* src_l = src_arr[0] + pos;
  if (out_stereo) {
    process_frame(dst_arr, src_l, in_stereo ? src_arr[1] + pos : src_l, 2, pos, len);
  } else if (in_stereo) {
    const float* src_r = src_arr[1] + pos;
    for (long i = 0; i < len; ++i) _buf_mono[i] = 0.5f * (src_l[i] + src_r[i]);
    process_frame(dst_arr, _buf_mono, nullptr, 1, pos, len);
  } else {
    process_frame(dst_arr, src_l, nullptr, 1, pos, len);
  }
}

void GaspwellDsp::process_block(float** dst_arr, const float** src_arr, long nbr_spl) {
  if (rezi::take_raised(_clear_req)) {
    check_tempo();
    _synth.clear_buffers();
    _comb_stage.clear_buffers();
    _disto_stage.clear_buffers();
    _filter_stage.clear_buffers();
  }
  bool in_stereo = true;
  bool out_stereo = true;
  if (_host_ptr != nullptr) {
    // Both second channels in one question to the bridge.
    const unsigned second = _host_ptr->get_second_channels(0);
    in_stereo = (second & rezi::HostDspInterface::SECOND_IN) != 0;
    out_stereo = (second & rezi::HostDspInterface::SECOND_OUT) != 0;
  }
  // The frames left counted down, a sub-block at a time: no end worked out ahead of the loop.
  for (long left = nbr_spl; left > 0; left -= MAX_BLOCK) {
    // The sub-block through a copy of this that the empty asm hides from the compiler: with
    // this itself, it works out the addresses of the members the sub-block uses ahead of the
    // loop and keeps them on the stack, a cost for most blocks (one sub-block) and no gain.
    GaspwellDsp* self = this;
    asm("" : "+r"(self));
    self->process_sub_block(dst_arr, src_arr, nbr_spl - left, std::min(long(MAX_BLOCK), left), in_stereo, out_stereo);
  }
  _synth.terminate_block();
}

void GaspwellDsp::do_get_program(rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::store_program(*this, prog, NBR_PARAM);
}

void GaspwellDsp::do_set_program(const rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::load_program(*this, prog, NBR_PARAM);
}
