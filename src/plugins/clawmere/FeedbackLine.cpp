/*
 * Turns the feedback amount and pitch, the sample rate and the master volume into the tap
 * distances, ring size and filter coefficients that the inline mixing code reads. A notification
 * only raises flags; update_param later derives gain and delay, then the block bound, which
 * depends on that delay. Gain and volume changes mark the coefficients dirty, and the next
 * mix_feedback_piece rebuilds them through update_filter.
 */
#include "clawmere/FeedbackLine.h"

#include <algorithm>
#include <cmath>

#include "basic/RoundInt.h"

namespace {

constexpr double ln_16 = 2.772588722239781;
constexpr float ANALYSIS_TIME = 0.03f;
constexpr float HP_FREQ = 80;
constexpr float MAX_DELAY = 0.0625f;  // 1/16 s, the lowest pitch
constexpr double DEF_PITCH = 256;
constexpr double DEF_AMNT = 0;

}  // namespace

long FeedbackLine::round_spl(double x) { return long(basic::round_int64(x)); }

FeedbackLine::FeedbackLine() {
  _in_rms.set_analysis_time(ANALYSIS_TIME);
  _fb_rms.set_analysis_time(ANALYSIS_TIME);
  // A low shelf with zero gain removes the lows, so it serves as the high-pass.
  _hp_design.set_gain(0);
  _hp_design.set_freq(HP_FREQ);
  set_sample_freq(44100);
}

int FeedbackLine::init(rezi::PluginInternal& plugin) {
  auto* amnt = new ParamFeedbackAmount;
  rezi::PluginInternal::ParamSPtr amnt_sp(amnt);
  auto* pitch = new ParamFeedbackPitch;
  rezi::PluginInternal::ParamSPtr pitch_sp(pitch);
  pitch->init(DEF_PITCH, 0);
  amnt->init(DEF_AMNT, 0);
  plugin.register_param(amnt_sp, -1);
  plugin.register_param(pitch_sp, -1);
  _param_amnt = amnt;
  _param_pitch = pitch;
  amnt->set_notified(this);
  pitch->set_notified(this);
  return 0;
}

void FeedbackLine::set_default_state() {
  _param_pitch->set_val(DEF_PITCH);
  _param_amnt->set_val(DEF_AMNT);
  clear_buffers();
}

void FeedbackLine::notify(rezi::NotifierInterface& /*source*/) {
  _param_changed.store(true, std::memory_order_release);
  if (_wake != nullptr) _wake->store(true, std::memory_order_release);
}

void FeedbackLine::update_param() {
  // Lowered before the values are read, so a change notified afterwards raises it again for a
  // later tick.
  _param_changed.store(false, std::memory_order_relaxed);
  if (_param_amnt == nullptr) return;
  set_fdbk_amnt(float(_param_amnt->get_val()));
  const double pitch = _param_pitch->get_val();
  // A pitch of 16 gives the 1/16 s the ring is sized for; a NaN fails the first test and also
  // becomes 16.
  set_fdbk_pitch(float(pitch >= 16 ? (pitch <= 1024 ? pitch : 1024) : 16));
  update_max_block_len();
}

void FeedbackLine::set_sample_freq(float fs) {
  _sample_freq = fs;
  _in_rms.set_sample_freq(fs);
  _fb_rms.set_sample_freq(fs);
  update_buffer(round_spl(double(MAX_DELAY) * fs));
  _delay_spl = round_spl(double(_delay_time) * fs);
  _stereo_spl = round_spl(double(_stereo_time) * fs);
  _hp_design.set_sample_freq(fs);
  _hp_design.make_low_shelf();
  _coef_dirty = true;
  clear_buffers();
}

void FeedbackLine::update_max_block_len() {
  _max_block_len = MAX_BLOCK_LEN;
  // At 44100 Hz a pitch of 1024 gives a 43-sample delay, hence blocks of at most 43.
  if (is_feedback_active()) _max_block_len = std::clamp(_delay_spl, 1L, long(MAX_BLOCK_LEN));
}

void FeedbackLine::set_master_vol(float vol) {
  _inv_master_vol = std::fabs(vol) >= 1e-9f ? 1 / vol : 0;
  _coef_dirty = true;
}

void FeedbackLine::set_stereo_delay_time(float t) {
  _stereo_time = t;
  _stereo_spl = std::clamp(round_spl(double(t) * _sample_freq), 0L, _ring_len - MAX_BLOCK_LEN);
}

void FeedbackLine::set_delay_time(float t) {
  _delay_time = t;
  // At least one sample, since the feedback is read before the block is written.
  _delay_spl = std::clamp(round_spl(double(t) * _sample_freq), 1L, _ring_len - MAX_BLOCK_LEN);
}

void FeedbackLine::set_fdbk_pitch(float pitch) { set_delay_time(1 / pitch); }

void FeedbackLine::set_fdbk_amnt(float amnt) {
  _fdbk_amnt = amnt;
  // Exponential taper with exact ends: 0 gives 0, 0.5 gives (4 - 1) / 15 = 0.2, 1 gives 1.
  _fdbk_gain = float((std::exp(ln_16 * amnt) - 1) / (std::exp(ln_16) - 1));
  _coef_dirty = true;
}

void FeedbackLine::set_max_delay_time(float t) { update_buffer(round_spl(double(t) * _sample_freq)); }

void FeedbackLine::update_buffer(long nbr_spl) {
  if (_ring_len >= nbr_spl + MAX_BLOCK_LEN) return;
  // A power of two lets a mask wrap positions: 2756 samples plus 256 need 3012, so 4096.
  long len = 1;
  while (len < nbr_spl + MAX_BLOCK_LEN) len <<= 1;
  _ring.resize(std::size_t(len), 0.0f);
  _ring_len = len;
  _ring_mask = len - 1;
}

void FeedbackLine::update_filter() {
  const float g = _fdbk_gain * _inv_master_vol;
  const float* b = _hp_design.use_filter().use_z_eq_b();
  // Scaling only the b side puts the gain into the filter without moving its pole.
  _fb_filter.use_z_eq_b()[0] = b[0] * g;
  _fb_filter.use_z_eq_b()[1] = b[1] * g;
  _fb_filter.use_z_eq_a()[1] = _hp_design.use_filter().use_z_eq_a()[1];
}

void FeedbackLine::read_and_mix_stereo_block(float* buf, long nbr_spl) const {
  // May be negative; the mask still wraps it, -3 becoming 4093 in a ring of 4096.
  const long pos = _write_pos - _stereo_spl;
  for (long i = 0; i < nbr_spl; ++i) buf[i] -= _ring[std::size_t((pos + i) & _ring_mask)];
}


void FeedbackLine::clear_buffers() {
  std::fill(_ring.begin(), _ring.end(), 0.0f);
  _write_pos = 0;
  _in_rms.clear_buffers();
  _fb_rms.clear_buffers();
  _fb_filter.clear_buffers();
  _hp_design.clear_buffers();
}
