#pragma once
// One band channel of the effect: keyed gate, dynamics, optional mid/side, the distortion
// stage (at the band's rate or four times it), band gain and pan, band limiter, level meter and
// the band's dry/wet mix. It owns its parameters and turns their changes into stage settings
// at the next tick or process call.
//
// init, restore and destruction run where the DSP object is built; everything else on the
// audio thread, allocating nothing. The editor reads the meters from its own thread.

#include <atomic>
#include <cstdint>

#include "grindace/BandDistoModule.h"
#include "grindace/BandDynamic.h"
#include "grindace/BandGate.h"
#include "grindace/LevelDetector.h"
#include "grindace/Resampler4x.h"
#include "grindace/WorkBufArray.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
class ParamReserved;
}  // namespace rezi

class FeedbackLine2;
class ParamBandDistoAmount;
class ParamBandDistoType;
class ParamBandDistoBias;
class ParamBandDistoModifier;
class ParamBandGateTreshold;
class ParamBandGateInvert;
class ParamBandPan;
class ParamBandVolume;
class ParamBandDryWet;
class ParamBandMidSideFlag;
class ParamBandSolo;
class ParamBandMute;
template <long MINMS, long MAXMS, long C, long X>
class ParamBandTime;

// Left/right to mid/side and back, in place.
class BandMidSideModule {
public:
  virtual ~BandMidSideModule() = default;
  static void process_block_lr_to_ms(float* a_ptr, float* b_ptr, long nbr_spl);
  static void process_block_ms_to_lr(float* a_ptr, float* b_ptr, long nbr_spl);
};

class BandModule {
public:
  static constexpr std::int64_t RAMP_LEN = 256;
  enum Chn { Chn_L = 0, Chn_R, Chn_MONO, Chn_NBR };
  enum Mix { Mix_WET = 0, Mix_DRY, Mix_NBR };

  BandModule();
  virtual ~BandModule() = default;
  BandModule(const BandModule&) = delete;
  BandModule& operator=(const BandModule&) = delete;

  // Registers the band's 17 parameters in the plug-in; the band's volume changes go to the
  // feedback line (which may be null). 0, or the first stage's error.
  int init(rezi::PluginInternal& plugin, FeedbackLine2* fbk_ptr, WorkBufArray& buf, int band);
  void restore();
  bool is_ready() const { return _buf_ptr != nullptr; }

  void set_sample_freq(float fs);
  // Room in the distortion for the host's rate fs with the oversampling on (the host's thread).
  void make_room(float fs) { _disto.make_room(4 * fs); }
  void notify_oversampling(bool flag);
  void notify_master_vol(float gain);
  void notify_comp_link(bool flag);
  void notify_band_cutoff(float low, float high);
  // Any thread.
  void set_rms_flag(bool flag);

  LevelDetector* use_rms_level() { return &_meter; }
  LevelDetector* use_rms_dynamic() { return _dyn.use_rms_dynamic(); }
  LevelDetector* use_rms_limiter() { return _dyn.use_rms_limiter(); }
  // *flag raised whenever Solo, Mute or Mid/Side is read again (null: none).
  void set_switches_note(bool* flag) { _switches_note = flag; }
  bool get_solo_flag() const { return _solo; }
  bool get_mute_flag() const { return _mute; }
  bool get_mid_side_flag() const { return _mid_side; }
  bool get_oversampling_flag() const { return _ovrspl; }
  int get_band_index() const { return _band; }

  // Inline, with the stages' own tests: a band at rest costs its tick no call. Tells whether the
  // next tick has work without a change (a glide, a type change waiting for its fade).
  bool tick(long nbr_spl) {
    update_param();
    _dyn.tick(nbr_spl);
    _disto.tick(nbr_spl);
    return _dyn.is_busy() || _disto.is_busy();
  }
  // note (null: none) is raised from any thread with every change a tick must take (a parameter,
  // the link, the band's edges, a clear, an init), so that while it is down and the last tick
  // told no work left, the band's tick may be skipped. (A new rate is applied where it is set.)
  // Before init.
  void set_tick_note(rezi::NotificationFlag* note) {
    _tick_note = note;
    _flag_any.set_notified(note);
    _dyn.set_change_note(note);
  }
  // n at most 128, on the DSP object's work buffers (aligned): band b's dry buffers 2 + 2 b and
  // 3 + 2 b (b the band's index) receive the output, its wet path in 14 and 15, the key the
  // chain's input in 0 and 1. The band takes them from its own work buffers, so that the call
  // takes the count alone.
  void process_block_stereo(long nbr_spl);
  void process_block_mono(float* dry, float* wet, const float* key, long nbr_spl);
  // process_block_stereo in its three steps, so that two bands can run their distortion stages
  // as one: begin (gate, dynamics, mid/side), the distortion, end (gains, limiter, mix into dry).
  // Bands a and b may take these steps side by side when can_pair(a, b, n).
  static bool can_pair(const BandModule& a, const BandModule& b, long nbr_spl) {
    return a._buf_ptr != nullptr && b._buf_ptr != nullptr && nbr_spl > 0 && !a._ovrspl && !b._ovrspl;
  }
  void begin_block_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r, long nbr_spl);
  // begin_block_stereo on a and b in two steps, so that the two bands' dynamics run as one:
  // gate_block_stereo on each (the settings and the gate), then begin_dyn_stereo_pair (dynamics
  // and mid/side of both).
  // Inline: with the gate off (most programs) a band's call is the settings' flag test alone.
  void gate_block_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r, long nbr_spl) {
    update_param();
    if (_gate.is_active()) gate_active_stereo(wet_l, wet_r, key_l, key_r, nbr_spl);
  }
  static void begin_dyn_stereo_pair(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b, float* b_wet_l,
                                    float* b_wet_r, long nbr_spl);
  // begin_dyn_stereo_pair on a and b and the same steps of c (after gate_block_stereo on each), the
  // three bands' dynamics as one.
  static void begin_dyn_stereo_triple(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b, float* b_wet_l,
                                      float* b_wet_r, BandModule& c, float* c_wet_l, float* c_wet_r, long nbr_spl);
  // begin_dyn_stereo_pair on band[0] and band[1] (on wet[0] to wet[3]) and on band[2] and
  // band[3] (wet[4] to wet[7]), after gate_block_stereo on each, the four bands' dynamics as one.
  static void begin_dyn_stereo_quad(BandModule* const band[4], float* const wet[8], long nbr_spl);
  static void process_disto_stereo_pair(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                        float* b_wet_l, float* b_wet_r, long nbr_spl);
  // process_disto_stereo_pair(a, .., b, .., n) and c's distortion stage on c_wet_l and c_wet_r,
  // the three bands' stages as one where they can.
  static void process_disto_stereo_triple(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b,
                                          float* b_wet_l, float* b_wet_r, BandModule& c, float* c_wet_l,
                                          float* c_wet_r, long nbr_spl);
  // process_disto_stereo_pair on band[0] and band[1] (on wet[0] to wet[3]), then on band[2] and
  // band[3] (wet[4] to wet[7]), the four bands' stages as one where they can.
  static void process_disto_stereo_quad(BandModule* const band[4], float* const wet[8], long nbr_spl);
  void end_block_stereo(float* dry_l, float* dry_r, float* wet_l, float* wet_r, long nbr_spl);
  // end_block_stereo on a and b into their dry work buffers (process_block_stereo's), the two
  // bands' limiters as one.
  static void end_block_stereo_pair(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b, float* b_wet_l,
                                    float* b_wet_r, long nbr_spl);
  // end_block_stereo on each band, band k from wet[2 k] and wet[2 k + 1] into its dry work
  // buffers, the four bands' limiters as one.
  static void end_block_stereo_quad(BandModule* const band[4], float* const wet[8], long nbr_spl);
  // end_block_stereo on a, b and c into their dry work buffers, the three bands' limiters as one.
  static void end_block_stereo_triple(BandModule& a, float* a_wet_l, float* a_wet_r, BandModule& b, float* b_wet_l,
                                      float* b_wet_r, BandModule& c, float* c_wet_l, float* c_wet_r, long nbr_spl);
  // Inline: a quiet band with its meters off costs its sub-block no call.
  void process_block_bypass(long nbr_spl) {
    if (_buf_ptr != nullptr && _rms_flag.load(std::memory_order_relaxed)) process_bypass_meters(nbr_spl);
  }
  void clear_buffers();
  void set_default_state();
  void update_param() {
    if (_flag_any() && _buf_ptr != nullptr) update_param_changes();
  }

  BandDistoModule& use_disto() { return _disto; }
  BandDynamic& use_dynamic() { return _dyn; }
  Gate& use_gate() { return _gate; }

private:
  void update_param_changes();
  void process_bypass_meters(long nbr_spl);
  void update_gate();
  void update_disto();
  void update_band_mix();
  void update_master_mix();
  void update_switches();
  void set_disto_rate();
  // Inline: at the band's rate the distortion stage's own test is all a stage with nothing to do
  // costs; the 4x form runs through the band's resampling chain.
  void process_disto_stereo(float* wet_l, float* wet_r, long nbr_spl) {
    if (_ovrspl) {
      process_disto_stereo_4x(wet_l, wet_r, nbr_spl);
    } else {
      _disto.process_block_stereo(wet_l, wet_r, nbr_spl);
    }
  }
  void process_disto_stereo_4x(float* wet_l, float* wet_r, long nbr_spl);
  void process_disto_mono(float* wet, long nbr_spl);
  // A 256-sample ramp of nbr gains over the block; gain_fnc (first, count, beg, end, aligned)
  // applies gain g to each channel.
  template <class F>
  static void run_ramp(std::int64_t& pos, const float* cur, const float* step, const float* tgt, int nbr, long nbr_spl,
                       F fnc);
  void process_band_gain_stereo(float* l_ptr, float* r_ptr, long nbr_spl);
  void process_band_gain_mono(float* x_ptr, long nbr_spl);
  void process_master_stereo(float* dry_l, float* dry_r, const float* wet_l, const float* wet_r, long nbr_spl);
  void process_master_mono(float* dry, const float* wet, long nbr_spl);
  // gate_block_stereo's work, and end_block_stereo before the limiter (band gain, mid/side back,
  // offset) and from it on: inlined where they are defined, so that the single band's block
  // costs no more calls than it did in one piece.
  inline void gate_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r, long nbr_spl);
  // The gate's block and its offsets, for an active gate.
  void gate_active_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r, long nbr_spl);
  inline void begin_stereo(float* wet_l, float* wet_r, const float* key_l, const float* key_r, long nbr_spl);
  inline void end_stereo(float* dry_l, float* dry_r, float* wet_l, float* wet_r, long nbr_spl);
  inline void end_pre_limiter_stereo(float* wet_l, float* wet_r, long nbr_spl);
  inline void end_post_limiter_stereo(float* dry_l, float* dry_r, float* wet_l, float* wet_r, long nbr_spl);
  // With ND, add_denormal_2's offset added to each product in the same pass.
  template <bool ND = false>
  static void scale_2_each(float* l_ptr, float* r_ptr, long nbr_spl, float g_l, float g_r);
  static void scale_mix_2(float* dry_l, float* dry_r, const float* wet_l, const float* wet_r, long nbr_spl,
                          float g_dry, float g_wet);
  static void add_denormal(float* x_ptr, long nbr_spl);
  static inline void add_denormal_2(float* l_ptr, float* r_ptr, long nbr_spl);

  rezi::PluginInternal* _plugin_ptr = nullptr;
  FeedbackLine2* _fbk_ptr = nullptr;
  WorkBufArray* _buf_ptr = nullptr;
  // The band's dry buffers in the work buffers (process_block_stereo's), left and right, set with
  // _buf_ptr.
  float* _dry[2] = {};
  ParamBandDistoAmount* _amount_ptr = nullptr;
  ParamBandDistoType* _type_ptr = nullptr;
  ParamBandDistoBias* _bias_ptr = nullptr;
  ParamBandDistoModifier* _modifier_ptr = nullptr;
  ParamBandGateTreshold* _gate_thr_ptr = nullptr;
  ParamBandTime<1l, 200l, 4l, 1l>* _gate_atk_ptr = nullptr;
  ParamBandTime<2l, 400l, 4l, 1l>* _gate_rls_ptr = nullptr;
  ParamBandGateInvert* _gate_amount_ptr = nullptr;
  ParamBandPan* _pan_ptr = nullptr;
  ParamBandVolume* _vol_ptr = nullptr;
  ParamBandDryWet* _drywet_ptr = nullptr;
  ParamBandMidSideFlag* _ms_ptr = nullptr;
  ParamBandSolo* _solo_ptr = nullptr;
  ParamBandMute* _mute_ptr = nullptr;
  rezi::ParamReserved* _reserved_ptr = nullptr;
  // Each of the five flags update_param reads also raises _flag_any, so that a sub-block with
  // no change reads one flag.
  rezi::NotificationFlagCascade _flag_any{true};
  rezi::NotificationFlag* _tick_note = nullptr;
  void raise_tick() {
    if (_tick_note != nullptr) _tick_note->set();
  }
  rezi::NotificationFlagCascade _flag_gate{true};
  rezi::NotificationFlagCascade _flag_disto{true};
  rezi::NotificationFlagCascade _flag_band_gain{true};
  rezi::NotificationFlagCascade _flag_drywet{true};
  rezi::NotificationFlagCascade _flag_switches{true};
  rezi::NotificationFlag _flag_reserved{true};
  float _sample_freq = 44100;
  int _band = -1;
  std::atomic<bool> _rms_flag{false};
  Resampler4x _chain_arr[2];
  Gate _gate;
  BandDynamic _dyn;
  BandMidSideModule _ms;
  BandDistoModule _disto;
  LevelDetector _meter;
  std::int64_t _gain_pos = 0;
  std::int64_t _mix_pos = 0;
  float _gain_cur[Chn_NBR] = {0, 0, 0};
  float _mix_cur[Mix_NBR] = {0, 0};
  float _gain_tgt[Chn_NBR] = {0, 0, 0};
  float _mix_tgt[Mix_NBR] = {0, 0};
  // The left and right gains' and the dry and wet mix's targets, each in the four lanes of its row.
  alignas(16) float _tgt_lanes[4][4] = {};
  float _gain_step[Chn_NBR] = {0, 0, 0};
  float _mix_step[Mix_NBR] = {0, 0};
  bool* _switches_note = nullptr;
  bool _mid_side = false;
  bool _solo = false;
  bool _mute = false;
  float _master_vol = 0;
  bool _link = false;
  bool _ovrspl = false;
};
