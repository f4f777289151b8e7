/*
 * Shapes a delay line's blocks with one or both of two curves and then scales them by a gain. Once
 * per control period, tick keeps the last settings as the old ones, reads the parameters again if
 * the change flag is up and prepares input gains, output weights and fade slopes. The block
 * functions only read these settings and advance the fades. In a period without a change the old
 * and new settings are equal, and that equality selects the steady loops.
 */
#include "tapfellows/DistortionStage.h"

#include <algorithm>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr int GROUP = 8;
constexpr int LFO_GROUP_OFFSET = 100;
constexpr float ANALYSIS_TIME = 0.05f;
constexpr float RAD_TO_SEG = 2.546479f;  // 8 / pi: radians to sixteenths of a period

}  // namespace

// Parameters ------------------------------------------------------------------------------------

const char* const ParamDlyDistType::TYPE_NAME_0[NBR_TYPES] = {"Ovrdrv", "Puncher"};

void ParamDlyDistType::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " disto type"); }
void ParamDlyDistType::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
void ParamDlyDistType::do_print_val(char* txt, long len, double real) const {
  const int i = ParamTxt::table_index(real, NBR_TYPES);
  ParamTxt::copy(txt, len, i >= 0 ? TYPE_NAME_0[i] : ParamTxt::ERROR_TXT);
}
double ParamDlyDistType::do_scan_val(const char* /*txt*/, bool& /*ok*/) const { return 0; }

void ParamDlyDistLvl::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " disto lvl"); }
void ParamDlyDistLvl::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "%"); }
void ParamDlyDistLvl::do_print_val(char* txt, long len, double real) const {
  ParamTxt::print(txt, len, "%.1f", real * 100, 5);
}
double ParamDlyDistLvl::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 0.01, 0, 1);
}

// Stage -----------------------------------------------------------------------------------------

DistortionStage::DistortionStage() {
  BoostTable::init_coef();
  PunchTable::init_coef();
}

void DistortionStage::init(int index, rezi::PluginInternal& plugin) {
  auto* type_ptr = new ParamDlyDistType;
  rezi::PluginInternal::ParamSPtr type_sp(type_ptr);
  auto* lvl_ptr = new ParamDlyDistLvl;
  rezi::PluginInternal::ParamSPtr lvl_sp(lvl_ptr);
  _type_param = type_ptr;
  type_ptr->rezi::ParamNumbered::init(0, GROUP, index);
  lvl_ptr->rezi::ParamNumbered::init(0, GROUP, index);
  plugin.register_param(type_sp, -1);
  _lvl_param.init(lvl_sp, plugin, LFO_GROUP_OFFSET);
  // Set before the first values are read below, so a later change of either parameter raises the
  // change flag.
  type_ptr->set_notified(this);
  _lvl_param.set_notified(this);
  _det_in.set_analysis_time(ANALYSIS_TIME);
  _det_out.set_analysis_time(ANALYSIS_TIME);
  // Old and new start equal, so update() only computes the input gains and sets up no fade.
  _type = _type_old = float(_type_param->get_val());
  _lvl = _lvl_old = float(_lvl_param.get_val());
  _od_weight = 4;
  _pu_weight = 4;
  _gain = 1;
  update();
  update_shaping();
}

void DistortionStage::set_default_state() {
  _type_param->set_val(0);
  _lvl_param.set_default_state(0);
  _od_weight = 4;
  _pu_weight = 4;
  clear_buffers();
}

void DistortionStage::set_sample_freq(float fs) {
  _lvl_param.set_sample_freq(fs);
  _det_in.set_sample_freq(fs);
  _det_out.set_sample_freq(fs);
}

void DistortionStage::update_time() { _lvl_param.update_time(); }

// The release store makes what the notifying thread wrote before it visible to the audio thread
// once that thread takes the flag with acquire ordering.
void DistortionStage::notify(rezi::NotifierInterface& /*source*/) { _change_flag.store(true, std::memory_order_release); }

void DistortionStage::tick(long nbr_spl) {
  // The old settings are saved even when nothing changed: this ends the previous period's fade, as
  // the old level then equals the current one.
  save_old();
  // Ticked before the flag is taken, so that a change it reports while ticking is applied in this
  // same period.
  _lvl_param.tick(nbr_spl);
  if (rezi::take_raised(_change_flag)) {
    _type = float(_type_param->get_val());
    _lvl = float(_lvl_param.get_val());
    update();
  }
  // Needed without a change too: when the level falls to 0 the shaper runs one more period to fade
  // out, and only the next tick, where the old level is also 0, turns it off.
  update_shaping();
}

void DistortionStage::clear_buffers() {
  _det_in.clear_buffers();
  _det_out.clear_buffers();
  _lvl_param.clear_buffers();
  // With old equal to new, update() returns before its fade setup, so no cross-fade from the
  // settings before the clear can start.
  _type = _type_old = float(_type_param->get_val());
  _lvl = _lvl_old = float(_lvl_param.get_val());
  _gain = 1;
  update();
  // The weights follow the settings in use, not the ones before the clear.
  set_weights();
  // The current values have just been read, so a pending change has nothing left to apply.
  _change_flag.store(false, std::memory_order_relaxed);
  // Comes after update(), so that the old input gains match the new ones as well.
  save_old();
  update_shaping();
}

void DistortionStage::save_old() {
  _type_old = _type;
  _lvl_old = _lvl;
  _drive_old = _drive;
  _punch_old = _punch;
}

void DistortionStage::update_shaping() {
  const bool shaping = _lvl != 0 || _lvl_old != 0;
  // While the shaper is off the output is the input, and the output detector is the input's:
  // it takes the input detector's state as the shaper starts.
  if (shaping && !_shaping) _det_out = _det_in;
  _shaping = shaping;
}

void DistortionStage::update() {
  // The drive covers eight octaves: level 0 gives 0.25, 0.25 gives 1 and 1 gives 64.
  _drive = float(std::exp2(8.0 * double(_lvl) - 2));
  const float punch_gain = 4 * _lvl + 0.25f;
  // The gain, 0.25 to 4.25 radians per unit of input, is converted here once, so that the loops
  // multiply a sample straight into a table position.
  _punch = punch_gain * RAD_TO_SEG;
  // The input gains above are always refreshed; weights and fades are touched only by a real
  // change.
  if (_type == _type_old && _lvl == _lvl_old) return;
  // The fade-out starts from the weights in use, so they must be copied before set_weights()
  // replaces them.
  _od_fade_out = _od_weight;
  _pu_fade_out = _pu_weight;
  _od_fade_in = 0;
  _pu_fade_in = 0;
  set_weights();
  constexpr float inv_len = 1.0f / float(FADE_LEN);
  // The slopes cover a whole weight in FADE_LEN frames. Going from level 0 to 0.25, the
  // overdrive's old weight 4 falls by 1/64 a frame while the new weight 1 rises by 1/256.
  _od_dec = _od_fade_out * inv_len;
  _od_inc = _od_weight * inv_len;
  _pu_dec = _pu_fade_out * inv_len;
  _pu_inc = _pu_weight * inv_len;
}

// Each shaper's small-signal gain is kept at 1 where its input gain is below 1.
void DistortionStage::set_weights() {
  // Uses _drive, which must already match _lvl. At level 0 and type 0.5 both weights are 4 * 0.5 =
  // 2; each shaper turns a small x into about 0.25x, so their sum is x again.
  _od_weight = std::max(1 / _drive, 1.0f) * (1 - _type);
  // The gain is worked out again in radians because _punch is in table positions.
  _pu_weight = std::max(1 / (4 * _lvl + 0.25f), 1.0f) * _type;
}

void DistortionStage::process_disto(float* buf, long nbr_spl) {
  // A moving type involves both shapers, whatever its end value. The exact comparisons below hold
  // at the two ends of the range, where the other shaper has weight 0 and can be skipped.
  if (_type != _type_old) {
    process_disto_mix(buf, nbr_spl);
  } else if (_type == 0) {
    process_disto_overdrive(buf, nbr_spl);
  } else if (_type == 1) {
    process_disto_puncher(buf, nbr_spl);
  } else {
    process_disto_mix(buf, nbr_spl);
  }
}

// One shaper alone: steady, or cross-fading from the previous input gain to the new one.
template <float (*SHAPE)(float)>
void DistortionStage::process_disto_single(float* buf, long nbr_spl, float in_gain, float in_gain_old, float weight,
                                           float& fade_in, float inc, float& fade_out, float dec) const {
  if (_lvl == _lvl_old) {
    for (long i = 0; i < nbr_spl; ++i) buf[i] = SHAPE(buf[i] * in_gain) * weight;
  } else {
    for (long i = 0; i < nbr_spl; ++i) {
      const float x = buf[i];
      // The fades are references to the stage's members, so they go on from chunk to chunk when a
      // period is split into several.
      buf[i] = SHAPE(x * in_gain) * fade_in + SHAPE(x * in_gain_old) * fade_out;
      fade_in += inc;
      fade_out -= dec;
    }
  }
}

void DistortionStage::process_disto_overdrive(float* buf, long nbr_spl) {
  process_disto_single<shape_overdrive>(buf, nbr_spl, _drive, _drive_old, _od_weight, _od_fade_in, _od_inc,
                                        _od_fade_out, _od_dec);
}

void DistortionStage::process_disto_puncher(float* buf, long nbr_spl) {
  process_disto_single<shape_puncher>(buf, nbr_spl, _punch, _punch_old, _pu_weight, _pu_fade_in, _pu_inc,
                                      _pu_fade_out, _pu_dec);
}

void DistortionStage::process_disto_mix(float* buf, long nbr_spl) {
  if (_lvl == _lvl_old) {
    for (long i = 0; i < nbr_spl; ++i) {
      const float x = buf[i];
      buf[i] = shape_overdrive(x * _drive) * _od_weight + shape_puncher(x * _punch) * _pu_weight;
    }
  } else {
    for (long i = 0; i < nbr_spl; ++i) {
      const float x = buf[i];
      buf[i] = shape_overdrive(x * _drive) * _od_fade_in + shape_overdrive(x * _drive_old) * _od_fade_out +
               shape_puncher(x * _punch) * _pu_fade_in + shape_puncher(x * _punch_old) * _pu_fade_out;
      _od_fade_in += _od_inc;
      _od_fade_out -= _od_dec;
      _pu_fade_in += _pu_inc;
      _pu_fade_out -= _pu_dec;
    }
  }
}

void DistortionStage::process_post_gain(float* buf, long nbr_spl, float old_gain, float new_gain) {
  // Gain 0 writes zeros instead of multiplying, which also removes a NaN or an infinity; gain 1
  // leaves the samples untouched.
  const auto flat = [&](float g) {
    if (g == 0) {
      std::fill(buf, buf + nbr_spl, 0.0f);
    } else if (g != 1) {
      for (long i = 0; i < nbr_spl; ++i) buf[i] *= g;
    }
  };
  // There is no ramp to or from 0: the new gain then holds for the whole block.
  if (old_gain == new_gain || new_gain == 0 || old_gain == 0) {
    flat(new_gain);
    return;
  }
  // The ramp stops one step short of new_gain, where the next block starts. From 1 to 0.5 over 4
  // samples the gains are 1, 0.875, 0.75 and 0.625.
  const float step = (new_gain - old_gain) / float(nbr_spl);
  for (long i = 0; i < nbr_spl; ++i) buf[i] *= old_gain + float(i) * step;
}
