#pragma once
// One band of the four-band distortion: a level-dependent gain stage (compressor or expander
// from "Character" and "Intensity", with the "Dist Amnt" drive in its input gain), an optional
// fourfold upsampling, one of thirteen distortion curves and the band's output gain. The band
// owns its seven parameters, keeps its solo state and measures its output for the meter.
//
// Threads: processing, tick and the setters run on the audio thread; init, the rate and the
// default state while the owner is set up. notify only raises a flag. The meter level and the
// solo state are read by the editor on the main thread, so both are atomics.

#include <atomic>
#include <cstdint>

#include <emmintrin.h>

#include "clawmere/ClawmereParams.h"
#include "dsp/EnvFollowerPeakBlock.h"
#include "dsp/EnvFollowerRms.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/RmsDetector.h"
#include "rezi/ParamBandVolume.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PluginInternal.h"

class FreqBand : public rezi::NotifiedInterface {
public:
  enum { NBR_PARAM = 7, NBR_TYPES = ParamDistoType::NBR_TYPES };
  enum { P_CHARACTER = 0, P_INTENSITY, P_DIST_AMNT, P_DIST_TYPE, P_VOLUME, P_SOLO, P_RESERVED };

  struct FncTubeAtan { double operator()(double x) const; };
  struct FncTubeInv { double operator()(double x) const; };
  struct FncTubeLog { double operator()(double x) const; };
  struct FncTubeDizi { double operator()(double x) const; };
  struct FncTubeAsym1 { double operator()(double x) const; };
  struct FncTubeAsym3 { double operator()(double x) const; };
  struct FncPunch { double operator()(double x) const; };
  struct FncDizi1 { double operator()(double x) const; };

  // The shaping tables: defined for every float (beyond the range the end values, NaN 0).
  static constexpr auto NAN_ZERO = dsp::InterpNanPolicy::ZERO;
  using TableTubeAtan = dsp::InterpFncFiniteAsym<-64, 64, FncTubeAtan, NAN_ZERO>;
  using TableTubeInv = dsp::InterpFncFiniteAsym<-16, 16, FncTubeInv, NAN_ZERO>;
  using TableTubeLog = dsp::InterpFncFiniteAsym<-128, 128, FncTubeLog, NAN_ZERO>;
  using TableTubeDizi = dsp::InterpFncFiniteAsym<-16, 16, FncTubeDizi, NAN_ZERO>;
  using TableTubeAsym1 = dsp::InterpFncFiniteAsym<-12, 12, FncTubeAsym1, NAN_ZERO>;
  using TableTubeAsym3 = dsp::InterpFncFiniteAsym<-12, 12, FncTubeAsym3, NAN_ZERO>;
  using TablePunch = dsp::InterpFncFiniteAsym<-4, 4, FncPunch, NAN_ZERO>;
  using TableDizi1 = dsp::InterpFncFiniteAsym<-32, 32, FncDizi1, NAN_ZERO>;

  static const float _dpgain[NBR_TYPES];
  static const float _dpvol[NBR_TYPES];

  FreqBand();
  ~FreqBand() override = default;
  FreqBand(const FreqBand&) = delete;
  FreqBand& operator=(const FreqBand&) = delete;

  // Creates and registers the band's seven parameters at the registry's next indices, in the
  // order of the P_ enumeration, and becomes their notified object. Returns 0.
  int init(rezi::PluginInternal& plugin, int band);
  void set_default_state();
  void restore() {}
  void set_sample_freq(float fs);
  void clear_buffers();
  void notify(rezi::NotifierInterface& source) override;
  // A flag of the owner's, raised after the band's own at each notification, so that the owner
  // looks at its parts only when one of them has a change pending.
  void set_wake(std::atomic<bool>* wake) { _wake = wake; }
  // A count of the owner's, moved on with the band's settings serial (see CompressLanesSettings).
  void set_serial_sink(std::uint32_t* sink) { _serial_sink = sink; }

  // Takes pending parameter changes; true when there were some (the owner then re-reads the
  // solo states).
  bool tick() {
    if (!rezi::take_raised(_param_changed)) return false;
    update_param();
    return true;
  }
  void update_param();
  void set_oversampling(bool flag);
  void update_oversampled_param();
  void set_master_vol(float vol);
  void update_final_volume() {
    _final_gain = _band_gain * _master_vol;
    for (float& v : _final_gain_x4) v = _final_gain;
  }

  // n base-rate samples in place; with oversampling on, buf holds 4n output samples after.
  void process_block(float* buf, long nbr_spl, bool meter_flag);
  // The stages after the gain stage (upsampling, curve, meter): process_block is compress, then
  // this.
  void shape_block(float* buf, long nbr_spl, bool meter_flag);
  // shape_block of b[k] on buf[k] for each k in turn, in one call (the buffers distinct).
  // Inline: with the meter off, each band goes straight to its curve at its rate (upsampling
  // and the curve in one call when oversampling), without the registers the meter's loop saves.
  static void shape_blocks(FreqBand* const b[], int nbr_bands, float* const buf[], long nbr_spl, bool meter_flag) {
    if (meter_flag) {
      shape_each(b, nbr_bands, buf, nbr_spl, meter_flag);
    } else if (nbr_bands == 1) {
      if (nbr_spl > 0) b[0]->_rate_curve(*b[0], buf[0], nbr_spl);
    } else if (nbr_spl > 0) {
      for (int k = 0; k < nbr_bands; ++k) b[k]->_rate_curve(*b[k], buf[k], nbr_spl);
    }
  }
  // shape_blocks of three or four bands (nbr_bands), the calls one after the other without
  // the loop's count.
  static void shape_blocks_3_4(FreqBand* const b[], int nbr_bands, float* const buf[], long nbr_spl,
                               bool meter_flag) {
    if (meter_flag) {
      shape_each(b, nbr_bands, buf, nbr_spl, meter_flag);
    } else if (nbr_spl > 0) {
      b[0]->_rate_curve(*b[0], buf[0], nbr_spl);
      b[1]->_rate_curve(*b[1], buf[1], nbr_spl);
      b[2]->_rate_curve(*b[2], buf[2], nbr_spl);
      if (nbr_bands == 4) b[3]->_rate_curve(*b[3], buf[3], nbr_spl);
    }
  }
  void compress(float* buf, long nbr_spl);
  // The gain-stage settings of the bands behind compress_lanes' four lanes as vectors: kept by
  // the caller from one call to the next, they are gathered again only when the bands or a
  // setting of one of them changed.
  struct CompressLanesSettings {
    const FreqBand* band[4] = {};
    std::uint32_t serial[4] = {};
    // With a sink, the count that every band of the lanes moves on with its serial (its
    // set_serial_sink) and the owner whenever it hands other bands: the bands are taken as
    // unchanged while it is. Without, each band and its serial are looked at.
    const std::uint32_t* sink = nullptr;
    std::uint32_t sink_seen = 0;
    __m128 g, thr, thr_log2, r, a_att, a_rel;
    __m128i hold_len;
    bool wide_len = false;  // a hold length beyond 32 bits
    bool no_hold = false;   // every hold length 0
    bool idle = false;      // no hold length, counter or remeasure at the last call's look
    // With keep_levels, the detectors' levels stay in lanes from one call to the next (lent:
    // the bands' own are stale, and the settings stay where they are while the bands live); a
    // band hands them all back before any other path of its own reads or writes its level
    // (put_back_levels). Without, they go back at every call.
    bool keep_levels = false;
    bool levels_lent = false;
    // idle, levels_lent, a sink and the sink unmoved since, in one flag for compress_lanes'
    // look at the steady state (the one it takes at every call): set by the call that lends
    // the levels, lowered as they go back and as a lender moves its serial on; whoever takes
    // the sink away or moves it otherwise lowers it too (move_sink).
    bool steady = false;
    __m128 level;
    FreqBand* lender[4] = {};  // the bands of level's lanes, a lane past the bands repeating band 0
  };
  // Up to four bands' gain stages side by side as the lanes of one vector: the outputs and
  // state of b[k]->compress(buf[k], nbr_spl) for each k (the buffers distinct).
  // Inline: the steady state (the same bands, the sink unmoved, idle at the last look and
  // their levels lent here), which the look would find and take the loop without the hold on
  // the lent levels, goes straight to the loop on the lenders (the same bands in the same
  // order); any other call to the look. Both out of line.
  static void compress_lanes(CompressLanesSettings& settings, FreqBand* const b[], int nbr_bands, float* const buf[],
                             long nbr_spl) {
    if (settings.steady) {
      run_steady_lanes(settings, b, nbr_bands, buf, nbr_spl);
    } else {
      look_compress_lanes(settings, b, nbr_bands, buf, nbr_spl);
    }
  }
  static void compress_lanes(FreqBand* const b[], int nbr_bands, float* const buf[], long nbr_spl) {
    CompressLanesSettings settings;
    compress_lanes(settings, b, nbr_bands, buf, nbr_spl);
  }
  // The band's edges moved: the gain stage's detector holds the level of other content, so the
  // next block's own mean square replaces it. The serial moves on, so that compress_lanes looks
  // at the bands again.
  void notify_edges_moved() {
    _detour |= DETOUR_REMEASURE;
    move_serial();
  }
  // The levels of a lanes' settings back into their bands, when they are lent.
  static void put_back_levels(CompressLanesSettings& settings);
  // The owner's move of a lanes' sink (it hands other bands), which the next call looks at.
  static void move_sink(CompressLanesSettings& settings, std::uint32_t& sink) {
    ++sink;
    settings.steady = false;
  }
  // The band's curve at its output gain, in place. Inline: a call goes straight to the curve
  // of the band's type, chosen when the type is taken.
  void distort(float* buf, long nbr_spl) { _curve(*this, buf, nbr_spl); }
  void oversample_block(float* buf, long nbr_spl);

  float get_rms_val() const { return _meter_level.load(std::memory_order_relaxed); }
  bool get_solo_flag() const { return _solo_on.load(std::memory_order_relaxed); }

  // For the tests.
  float get_pre_gain() const { return _pre_gain; }
  float get_final_gain() const { return _final_gain; }
  float get_env_level() const {
    take_back_level();
    return _env_rms.sqr_env;
  }
  float get_slew_step() const { return _slew_step; }
  bool is_oversampling() const { return _oversampling; }

  // Fast base-2 logarithm of a positive float and power of two; the exponent of the latter is
  // brought into the range of normal floats (a NaN to its low end), so its bits never overflow.
  static float fastlog2(float v);
  static float fastexp2(float u);

private:
  using Curve = void (*)(FreqBand& band, float* buf, long nbr_spl);
  // The curves by type: a table's, one of arithmetic, and the slew curves'.
  static const Curve _curve_arr[NBR_TYPES];
  template <class Table>
  static void curve_table(FreqBand& band, float* buf, long nbr_spl);
  template <int TYPE>
  static void curve_map(FreqBand& band, float* buf, long nbr_spl);
  static void curve_slewed(FreqBand& band, float* buf, long nbr_spl);
  // The curves by type after fourfold upsampling, on nbr_spl base-rate samples (not 0): the
  // tables' in one pass, the others' after oversample_block.
  static const Curve _os_curve_arr[NBR_TYPES];
  template <class Table>
  static void os_curve_table(FreqBand& band, float* buf, long nbr_spl);
  template <Curve CURVE>
  static void os_curve_after(FreqBand& band, float* buf, long nbr_spl);
  // _rate_curve from the type and the rate.
  void select_rate_curve() { _rate_curve = _oversampling ? _os_curve_arr[_disto_type] : _curve; }

  float slew(float v);
  // distort's slew curves (types 11 and 12), at the output gain f.
  void distort_slewed(float* buf, long nbr_spl, float f);
  void shape_one(float* buf, long nbr_spl, bool meter_flag);
  // shape_blocks' loop over the bands.
  static void shape_each(FreqBand* const b[], int nbr_bands, float* const buf[], long nbr_spl, bool meter_flag);
  // oversample_block and distort in one pass, for the curves from tables.
  template <class Table>
  void oversample_shape(float* buf, long nbr_spl);
  // oversample_shape's inputs left over after its groups, the first k.
  template <class Table>
  void oversample_rest(float* buf, long k, float last);
  // The remeasure after the band's edges moved, on the block's input (the test inline, the
  // measure out of line).
  void take_remeasure(const float* buf, long nbr_spl) {
    if ((_detour & DETOUR_REMEASURE) != 0) remeasure(buf, nbr_spl);
  }
  // The detector's level back from the lanes it is lent to, if it is (every path but
  // compress_lanes' that reads or writes it, first).
  void take_back_level() const {
    if ((_detour & DETOUR_LEVEL_LENT) != 0) put_back_levels(*_level_holder);
  }
  void remeasure(const float* buf, long nbr_spl);
  // compress after the level's return and the remeasure.
  void remeasure_compress(float* buf, long nbr_spl);
  // compress_lanes but in the steady state (a block of no samples does nothing).
  static void look_compress_lanes(CompressLanesSettings& settings, FreqBand* const b[], int nbr_bands,
                                  float* const buf[], long nbr_spl);
  // compress_lanes in the steady state (see there): the loop alone, without the hold, on the
  // lent levels.
  // The bands b are the lenders (unread): the arguments are the look's, set up once for both.
  static void run_steady_lanes(CompressLanesSettings& settings, FreqBand* const b[], int nbr_bands, float* const buf[],
                               long nbr_spl);
  // compress_lanes' loop on the bands' lanes, the hold counters left out (at 0, to stay so)
  // without HOLD.
  template <bool HOLD>
  static __m128 run_compress_lanes(const CompressLanesSettings& settings, FreqBand* const band[4], int nbr_bands,
                                   float* const buf[], long nbr_spl, __m128 p);
  static __m128 load_levels(const FreqBand* const band[4]);
  static void store_levels(FreqBand* const band[4], __m128 p);

  void move_serial() {
    ++_settings_serial;
    if (_serial_sink != nullptr) ++*_serial_sink;
    if ((_detour & DETOUR_LEVEL_LENT) != 0) _level_holder->steady = false;  // the sink moved
  }

  float _sample_freq = 44100;
  std::atomic<bool> _param_changed{false};
  std::atomic<bool>* _wake = nullptr;
  float _prev_spl = 0;
  float _pre_gain = 0;
  float _thr_pow = 1;
  float _thr_log2 = 0;
  float _comp_exp = 0;
  float _band_gain = 1;
  float _final_gain = 1;
  // _final_gain in four lanes, without building it in a register at every call: the loops of
  // the curves of arithmetic read it where they multiply by it (the stores into their buffers
  // have it read again there, at no cost), the tables' load it once.
  alignas(16) float _final_gain_x4[4] = {1, 1, 1, 1};
  // The upsampling's step of a quarter in four lanes, as _final_gain_x4 is held: its loop reads
  // it where it multiplies by it, without building it at every call.
  alignas(16) float _quarter_x4[4] = {0.25f, 0.25f, 0.25f, 0.25f};
  float _character = 0.5f;
  float _intensity = 0;
  float _disto_amount = 1;
  std::int32_t _disto_type = 0;
  Curve _curve = _curve_arr[0];  // type _disto_type's
  Curve _rate_curve = _curve_arr[0];  // _curve at the band's rate: with oversampling its upsampled form
  float _volume = 1;
  float _master_vol = 1;
  bool _oversampling = false;
  std::atomic<bool> _solo_on{false};
  rezi::NormalizedParamInterface* _param_arr[NBR_PARAM] = {};
  dsp::RmsDetector _meter_rms;
  dsp::EnvFollowerPeakBlock _meter_env;
  std::atomic<float> _meter_level{0};
  dsp::EnvFollowerRms _env_rms;
  // Moves on at each change of the gain stage's settings (the drive, threshold, exponent and
  // the detector's coefficients and hold length) and when the band has to remeasure.
  std::uint32_t _settings_serial = 0;
  std::uint32_t* _serial_sink = nullptr;
  float _slew_step = 1000.0f / 44100;
  float _slew_state = 0;
  // What takes compress off its plain path: a remeasure, the level lent to a lanes' settings
  // (_level_holder's).
  enum : std::uint8_t { DETOUR_REMEASURE = 1, DETOUR_LEVEL_LENT = 2 };
  std::uint8_t _detour = 0;
  CompressLanesSettings* _level_holder = nullptr;
};
