/*
 * Filters a delay line's signal and covers a change of filter type with a short cross-fade.
 * Parameter changes only raise a flag; tick takes it and update_param sets up the filter, first
 * keeping a copy of the previous one if the type differs. process_block_chunked then runs both and
 * mixes them until the fade ends. process_block_interpol reads a ring buffer at a moving position
 * into the output and filters that in place.
 */
#include "tapfellows/FilterStage.h"

#include <algorithm>
#include <cmath>

#include "rezi/ParamTxt.h"

using rezi::ParamTxt;

namespace {

constexpr int GROUP_TYPE_Q = 4;
constexpr int GROUP_CUTOFF_RESO = 2;
constexpr int LFO_GROUP_OFFSET = 100;
constexpr double DEF_TYPE = 2;
constexpr double DEF_CUTOFF = 1000;
constexpr double DEF_RESO = 1;
constexpr double DEF_Q = 1;
constexpr float MAX_FREQ_REL = 0.49f;
constexpr float CUTOFF_INERTIA = 0.1f;

// A fraction in [0, 2^32) as 32-bit fixed point; rounding at the top end stays in range.
std::uint32_t to_frac(double x) { return std::uint32_t(std::min(x, 4294967295.0)); }

}  // namespace

// Parameters ------------------------------------------------------------------------------------

const int ParamDlyFiltType::TYPE[NBR_TYPES] = {dsp::Filter2p::Type_LP, dsp::Filter2p::Type_HP,
                                                dsp::Filter2p::Type_PEAK, dsp::Filter2p::Type_BP};

void ParamDlyFiltType::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " filt type"); }
void ParamDlyFiltType::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
// Rounds to the nearest of the four steps 0..3: norm 0.4 gives floor(1.7) = 1, and 0.5 gives 2.
double ParamDlyFiltType::denormalize_val(float norm) const { return std::floor(3.0 * double(norm) + 0.5); }
int ParamDlyFiltType::conv_val_to_type(double real) {
  const int i = ParamTxt::table_index(real, NBR_TYPES);
  // A value without a table entry still gives a valid type: the last one if it is positive,
  // otherwise the first, which also takes a NaN.
  return TYPE[i >= 0 ? i : (real > 0 ? NBR_TYPES - 1 : 0)];
}
void ParamDlyFiltType::do_print_val(char* txt, long len, double real) const {
  const int i = ParamTxt::table_index(real, NBR_TYPES);
  ParamTxt::copy(txt, len, i >= 0 ? dsp::Filter2p::TYPE_NAME_0[TYPE[i]] : ParamTxt::ERROR_TXT);
}
double ParamDlyFiltType::do_scan_val(const char* /*txt*/, bool& /*ok*/) const { return 0; }

void ParamDlyFiltCutoff::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " filt cutoff"); }
void ParamDlyFiltCutoff::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "Hz"); }
// Eight octaves above MIN_FREQ, so each eighth of the range doubles the frequency.
double ParamDlyFiltCutoff::denormalize_val(float norm) const { return MIN_FREQ * std::exp2(8.0 * double(norm)); }
float ParamDlyFiltCutoff::normalize_val(double real) const { return float(std::log2(real / MIN_FREQ) / 8); }
void ParamDlyFiltCutoff::do_print_val(char* txt, long len, double real) const {
  tfl_txt::print_freq(txt, len, real);
}
double ParamDlyFiltCutoff::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, MIN_FREQ, MAX_FREQ);
}

void ParamDlyFiltReso::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " filt reso"); }
void ParamDlyFiltReso::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, "dB"); }
// A linear gain from 1/16 to 16, with 1 (0 dB) at the middle of the range.
double ParamDlyFiltReso::denormalize_val(float norm) const { return std::exp2(8.0 * double(norm) - 4); }
float ParamDlyFiltReso::normalize_val(double real) const { return float(std::log2(real) / 8 + 0.5); }
void ParamDlyFiltReso::do_print_val(char* txt, long len, double real) const { ParamTxt::print_db(txt, len, real); }
double ParamDlyFiltReso::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_gain(txt, ok, MIN_RESO, MAX_RESO, false);
}

void ParamDlyFiltQ::do_get_name(char* txt, long len) const { ParamTxt::copy(txt, len, " filt Q"); }
void ParamDlyFiltQ::get_unit(char* txt, long len) const { ParamTxt::copy(txt, len, ""); }
// Two decades, from 0.1 to 10, with 1 at the middle of the range.
double ParamDlyFiltQ::denormalize_val(float norm) const { return std::pow(10.0, 2.0 * double(norm) - 1); }
float ParamDlyFiltQ::normalize_val(double real) const { return float((std::log10(real) + 1) / 2); }
void ParamDlyFiltQ::do_print_val(char* txt, long len, double real) const { ParamTxt::print(txt, len, "%.2f", real, 5); }
double ParamDlyFiltQ::do_scan_val(const char* txt, bool& ok) const {
  return ParamTxt::scan_clamped(txt, ok, 1, MIN_Q, MAX_Q);
}

// Stage -----------------------------------------------------------------------------------------

FilterStage::FilterStage() {
  // The same settings as the parameters' defaults. As the type already matches, the first
  // update_param() at those defaults starts no fade.
  _filter.set_type(dsp::Filter2p::Type_PEAK);
  _filter.set_shape_a(1);
  _filter.set_shape_b(1);
  _filter.set_sample_freq(_sample_freq);
  _filter.set_freq(float(DEF_CUTOFF));
  _filter.update_eq();
}

void FilterStage::init(int index, rezi::PluginInternal& plugin) {
  auto* type_ptr = new ParamDlyFiltType;
  rezi::PluginInternal::ParamSPtr type_sp(type_ptr);
  auto* cutoff_ptr = new ParamDlyFiltCutoff;
  rezi::PluginInternal::ParamSPtr cutoff_sp(cutoff_ptr);
  auto* reso_ptr = new ParamDlyFiltReso;
  rezi::PluginInternal::ParamSPtr reso_sp(reso_ptr);
  auto* q_ptr = new ParamDlyFiltQ;
  rezi::PluginInternal::ParamSPtr q_sp(q_ptr);
  // The stage keeps a plain pointer to read the type; ownership went to the smart pointer, so the
  // stage must not delete it.
  _type_param = type_ptr;
  type_ptr->rezi::ParamNumbered::init(DEF_TYPE, GROUP_TYPE_Q, index);
  cutoff_ptr->rezi::ParamNumbered::init(DEF_CUTOFF, GROUP_CUTOFF_RESO, index);
  reso_ptr->rezi::ParamNumbered::init(DEF_RESO, GROUP_CUTOFF_RESO, index);
  q_ptr->rezi::ParamNumbered::init(DEF_Q, GROUP_TYPE_Q, index);

  plugin.register_param(type_sp, -1);
  _cutoff.init(cutoff_sp, plugin, LFO_GROUP_OFFSET);
  _reso.init(reso_sp, plugin, LFO_GROUP_OFFSET);
  _q.init(q_sp, plugin, LFO_GROUP_OFFSET);

  type_ptr->set_notified(this);
  _cutoff.set_notified(this);
  _reso.set_notified(this);
  _q.set_notified(this);
  _cutoff.set_inertia_time(CUTOFF_INERTIA);
  // Reads all four parameters, so it can only run once they are set up.
  update_param();
}

void FilterStage::set_default_state() {
  _type_param->set_val(DEF_TYPE);
  _cutoff.set_default_state(DEF_CUTOFF);
  _reso.set_default_state(DEF_RESO);
  _q.set_default_state(DEF_Q);
  // Applied at once rather than at the next tick. This may start a type fade, so the fade is
  // stopped after it and not before.
  update_param();
  _type_fade.stop();
  _filter.use_filter().clear_buffers();
  // Setting the values may have raised the flag; they are already applied.
  _change_flag.store(false, std::memory_order_relaxed);
}

void FilterStage::set_sample_freq(float fs) {
  // The fade lasts about 10 ms, or 480 frames at 48 kHz.
  _type_fade.set_len(long(0.01f * fs));
  _type_fade.stop();
  _cutoff.set_sample_freq(fs);
  _reso.set_sample_freq(fs);
  _q.set_sample_freq(fs);
  // Stored before update_param(), whose cutoff limit depends on it.
  _sample_freq = fs;
  _filter.set_sample_freq(fs);
  update_param();
}

void FilterStage::update_time() {
  _cutoff.update_time();
  _reso.update_time();
  _q.update_time();
}

void FilterStage::tick(long nbr_spl) {
  _cutoff.tick(nbr_spl);
  _reso.tick(nbr_spl);
  _q.tick(nbr_spl);
  // The modulated parameters tick first, so that changes they report are applied in the same
  // period. However many arrive, the filter is set up once.
  if (rezi::take_raised(_change_flag)) update_param();
}

void FilterStage::clear_buffers() {
  // Brings the filter to the current settings first; a fade started by a type change here is
  // dropped by the next line.
  update_param();
  _type_fade.stop();
  _filter.use_filter().clear_buffers();
  _change_flag.store(false, std::memory_order_relaxed);
}

void FilterStage::notify(rezi::NotifierInterface& /*source*/) { _change_flag.store(true, std::memory_order_release); }

float FilterStage::check_cutoff_freq(float f) const {
  const float lim = MAX_FREQ_REL * _sample_freq;
  // Keeps the cutoff just under half the sample rate, at 21609 Hz for 44100 Hz. Written so that a
  // NaN fails the comparison and gives the limit too.
  return (f <= lim) ? f : lim;
}

void FilterStage::update_param() {
  const auto type = dsp::Filter2p::Type(ParamDlyFiltType::conv_val_to_type(_type_param->get_val()));
  // The copy must be taken before any setter runs, so that the old filter keeps its type and
  // settings while it fades out. A second type change during a fade replaces the old filter with
  // the current one and starts the fade again.
  if (type != _filter.get_type()) {
    _old_filter = _filter;
    _old_bypass_flag = is_bypass(_old_filter);
    _type_fade.start();
  }
  _filter.set_type(type);
  _filter.set_freq(check_cutoff_freq(float(_cutoff.get_val())));
  _filter.set_shape_a(float(_reso.get_val()));
  _filter.set_shape_b(float(_q.get_val()));
  _filter.update_eq();
  // Decided last, from the complete new settings; the block functions rely on this flag instead of
  // testing the filter again.
  _bypass_flag = is_bypass(_filter);
}

void FilterStage::process_block_chunked(float* dst, const float* src, long nbr_spl) {
  if (_bypass_flag && !_type_fade.is_running()) {
    // Bypassed with no fade, the chunks' copies are one copy, and the memories the last chunk
    // leaves are those of the block's last two samples.
    if (dst != src) dsp::copy_floats<FADE_CHUNK - 1>(dst, src, nbr_spl);
    _filter.use_filter().set_mem_passed(dst, nbr_spl);
    return;
  }
  // Chunks are bounded by the size of the local buffer that holds the old filter's output, and the
  // fade is checked anew for each, so the old filter stops running soon after the fade ends.
  for (long pos = 0; pos < nbr_spl; pos += FADE_CHUNK) {
    const long n = std::min(nbr_spl - pos, long(FADE_CHUNK));
    float old[FADE_CHUNK];
    const bool fade = _type_fade.is_running();
    // The old output is made first because dst may be src: the new filter would overwrite the
    // input that the old one still needs.
    if (fade) {
      if (_old_bypass_flag) {
        std::copy(src + pos, src + pos + n, old);
      } else {
        _old_filter.use_filter().process_block_nd(old, src + pos, n);
      }
    }
    if (_bypass_flag) {
      // A chunk shorter than FADE_CHUNK (a host's short block) is copied inline.
      if (dst != src) dsp::copy_floats<FADE_CHUNK - 1>(dst + pos, src + pos, n);
      // Memories as if the block had passed the filter, so that another type takes over from
      // the bypass without a step.
      _filter.use_filter().set_mem_passed(dst + pos, n);
    } else {
      _filter.use_filter().process_block_nd(dst + pos, src + pos, n);
    }
    if (fade) {
      // The fade moves on only after the mix, by the same number of frames, so the next chunk
      // continues where this one stopped.
      _type_fade.mix(dst + pos, old, n);
      _type_fade.advance(n);
    }
  }
}

void FilterStage::process_block_interpol(float* dst, const float* ring, long nbr_spl, std::int64_t mask, double pos,
                                         double step) {
  constexpr double SCALE = 4294967296.0;
  const double pos_fl = std::floor(pos);
  // The mask wraps the index, which requires a ring whose length is a power of two, with mask one
  // less than it.
  std::int64_t i = std::int64_t(pos_fl) & mask;
  std::uint32_t frac = to_frac((pos - pos_fl) * SCALE);
  // Rounding down keeps the fraction positive for a backward step too: -0.25 becomes -1 and 0.75.
  const double step_fl = std::floor(step);
  const std::int64_t d = std::int64_t(step_fl);
  const std::uint32_t dfrac = to_frac((step - step_fl) * SCALE);
  constexpr float INV_SCALE = 1.0f / 4294967296.0f;
  for (long k = 0; k < nbr_spl; ++k) {
    const float a = ring[i];
    // The neighbour is wrapped as well, so that the last sample of the ring interpolates towards
    // the first.
    const float b = ring[(i + 1) & mask];
    dst[k] = a + float(frac) * INV_SCALE * (b - a);
    const std::uint32_t old = frac;
    // The unsigned sum wraps at one whole sample, and a result smaller than before signals the
    // carry. From 10.75 with step 0.5 the fraction wraps to 0.25 and the index moves to 11, which
    // is 11.25.
    frac += dfrac;
    i = (i + d + (frac < old ? 1 : 0)) & mask;
  }
  // Runs in place once the whole block is read, so a moving read goes through the same filter and
  // type fade as a steady one.
  process_block(dst, dst, nbr_spl);
}
