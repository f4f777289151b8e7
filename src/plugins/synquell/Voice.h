#pragma once
// One voice of the instrument: two sample oscillators with a balance and spread matrix, the
// sub oscillator and the noise, one filter per path, and the amplifier (an RC envelope times a
// velocity-scaled gain). Its twelve voice-wide parameters are per-voice copies of the synth
// core's, with their own LFO and envelope phases. It renders into bus rows 0 to 2 (and 9, 10
// for its noise) and adds its result into the synth buses, rows 3 to 6.
//
// Audio thread only, except construction and the set-up calls of the synth core.

#include "dsp/AdsrRC.h"
#include "dsp/Filter2p.h"
#include "dsp/ParamInertia.h"
#include "dsp/StereoLevel.h"
#include "rezi/NotificationFlag.h"
#include "rezi/SVoiceAllocator.h"
#include "synquell/BusArr.h"
#include "synquell/OscNoise.h"
#include "synquell/OscSub.h"
#include "synquell/OscWrapper.h"
#include "synquell/ParamPhantom.h"

class FullFbtParamBase;
class NoiseMgrInterface;
class SynthCore;
class SynthGroup;

namespace rezi {
class PluginInternal;
}

// Final: the core's passes over its voices call is_active() and the rest directly.
class Voice final : public rezi::SVoiceEvalInterface {
public:
  enum Category { Category_OSC_1 = 0, Category_OSC_2, Category_VOICE };
  enum {
    NBR_OSC = 2,
    NBR_PHANTOMS = 12
  };
  // Voice-wide parameter copies, by index.
  enum Phantom {
    Phantom_CUTOFF = 0,
    Phantom_RESO,
    Phantom_SUB_BRIGHTNESS,
    Phantom_SUB_GAIN,
    Phantom_SUB_COARSE,
    Phantom_SUB_FINE,
    Phantom_NOISE_GAIN,
    Phantom_NOISE_COLOR,
    Phantom_NOISE_BAL,
    Phantom_SPREAD,
    Phantom_BALANCE,
    Phantom_VCA
  };
  // The filter type of each filter-type mode; a mode outside the table selects low pass.
  static const dsp::Filter2p::Type map_filter_type[3];
  static dsp::Filter2p::Type conv_filter_type(int mode);

  Voice();
  ~Voice() override = default;
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  void set_core(SynthCore& core, int index);
  void set_buffers(BusArr& bus_arr, NoiseMgrInterface& noise_mgr);
  void set_steptable(const StepTable& table);
  // Throws std::bad_cast when a parameter does not suit its copy.
  void init_phantom_params(rezi::PluginInternal& plugin, FullFbtParamBase* const osc_1_arr[8],
                           FullFbtParamBase* const osc_2_arr[8], FullFbtParamBase* const voice_arr[NBR_PHANTOMS]);
  void set_sample_freq(float fs);

  void set_note_on(int group, int note_id, float note, float glide_time, float velo, bool retrig_flag);
  void set_note_off(float velo);
  void set_pitch_bend(float bend);

  // tick, then render_block filtering its own noise.
  void process_block(long nbr_spl);
  void tick(long nbr_spl);
  // The block after the tick. noise_l: the noise row already through this voice's left noise
  // filter (the core filters several voices' at once), or nullptr to filter it here.
  void render_block(long nbr_spl, const float* noise_l);
  // render_block in steps, for a caller that runs several voices' sub oscillators and path
  // filters together: the sources into bus rows 0 to 2 (without sub_flag the sub oscillator
  // only prepares; the caller renders it (use_sub, is_using_sub) and mixes it into row 0 with
  // mix_sub_into_path_1, in that order), then the path filters (use_path_filter) on rows 0 and
  // 1, which the caller runs, then the amplifier and the mix into the synth buses, reading the
  // three rows from where the caller has put them.
  void render_block_sources(long nbr_spl, const float* noise_l, bool sub_flag = true);
  // render_block_sources in two steps, for a caller that also runs several voices' oscillator
  // compressor shelves side by side: begin_block_sources renders the oscillators into row_0 and
  // row_1 and answers true when both wait for their shelves (use_osc_shelf), which the caller
  // runs there; end_block_sources then completes the oscillators and the sources in row_0,
  // row_1 and row_sub, as render_block_sources leaves them in bus rows 0 to 2 (the sub
  // oscillator's sound left to the caller).
  bool begin_block_sources(long nbr_spl, float* row_0, float* row_1);
  dsp::OnePole& use_osc_shelf(int osc) { return _osc_arr[osc].use_shelf_filter(); }
  void end_block_sources(long nbr_spl, float* row_0, float* row_1, float* row_sub, bool shelved, const float* noise_l);
  OscSub& use_sub() { return _sub; }
  bool is_using_sub() const { return _sub_flag; }
  // The sub row into row 0 in the blocks that rendered it; in the others the row holds nothing
  // of this block and stays out.
  void mix_sub_into_path_1(float* row_0, const float* row_sub, long nbr_spl);
  dsp::Biquad& use_path_filter(int path) { return _filter_arr[path].use_filter(); }
  // env: the amplifier envelope's values of the block, already taken from use_vca_env() by a
  // caller that runs several voices' envelopes together, or nullptr to take them here.
  void render_block_amp(long nbr_spl, float* row_0, float* row_1, float* row_sub, const float* env = nullptr);
  // render_block_amp of the voices of a group (up to four) in one pass over the synth buses:
  // voice k's amplifier on its rows rows[k][0] to rows[k][2] with its envelope values env[k],
  // its results added into the buses in voice order; the amplified paths stay in the last
  // voice's rows only (the caller reads no other's). Voices that differ in their use of the
  // sub oscillator take render_block_amp one after another.
  static void render_group_amp(Voice* const grp[], int nbr_voices, long nbr_spl, float (*rows)[3][128],
                               const float (*env)[128]);
  void clear_buffers();
  void clear_buffers_filters();
  void deactivate();

  bool set_sample_data(int osc, const SplData& data, float sample_freq);
  void remove_sample_data(int osc);
  void set_playback_mode(int osc, int mode);
  void set_sync_style(int osc, int style);
  void set_loop(int osc, bool loop_flag);
  void set_autogain(int osc, double amount);
  void set_filter_type(int mode);
  void set_sub_filter_type(int mode);
  void set_noise_stereo(bool stereo_flag) { _noise.set_stereo(stereo_flag); }

  void update_pitch();
  void update_filter_cutoff();
  void update_filter_reso();
  void update_sub_brightness();
  void update_sub_gain();
  void update_sub_transp_coarse();
  void update_sub_transp_fine();
  void update_sub_osc_freq();
  void update_noise_gain();
  void update_noise_color();
  void update_noise_bal();
  void update_osc_bal();
  void update_osc_spread() { update_sb_matrix(); }
  void update_sb_matrix();
  void update_vca();
  void update_env(Category cat, int index);
  void update_lfo(Category cat, int index);

  bool is_active() const override { return _active_flag; }
  bool is_clear() const { return _clear_flag; }
  bool is_key_on() const override { return _key_on_flag; }
  float do_evaluate_activity() override;
  float get_velo() const { return _velo; }
  void set_velo(float) {}
  int get_note_id() const { return _note_id; }
  int get_group_id() const { return _group; }
  int get_index() const { return _index; }
  float get_cur_base_pitch() const { return float(_glide._cur); }
  float get_keyboard_freq() const { return _keyboard_freq; }
  float get_pitch_bend() const { return _pitch_bend; }
  SynthGroup& use_group() const;

  OscWrapperMulti& use_osc(int osc) { return _osc_arr[osc]; }
  const OscSub& use_sub() const { return _sub; }
  const OscNoise& use_noise() const { return _noise; }
  OscNoise& use_noise() { return _noise; }
  const dsp::Filter2p& use_filter(int k) const { return _filter_arr[k]; }
  const dsp::AdsrRC& use_vca_env() const { return _vca_env; }
  dsp::AdsrRC& use_vca_env() { return _vca_env; }
  const dsp::StereoLevel& use_matrix() const { return _cur_mat; }
  ParamPhantomBase& use_phantom(int index) { return *_phantom_arr[index]; }
  float get_vca_gain() const { return _vca_gain; }

private:
  double val(int index) const { return _phantom_arr[index]->get_real_val(); }
  void copy_filter_design();
  void handle_phantom_change(int index);
  // The sources after the oscillators, on row_0, row_1 and row_sub (with sub_flag, which
  // renders the sub oscillator, bus rows 0 to 2).
  void render_block_after_osc(long nbr_spl, const float* noise_l, bool sub_flag, float* row_0, float* row_1,
                              float* row_sub);
  // The amplifier on both paths and, with SUB, on the sub row and the ring-modulation bus.
  template <bool SUB>
  void apply_vol_env(long nbr_spl, float* row_0, float* row_1, float* row_sub, const float* env);
  // The amplifier's end of a block: the voice's end once its envelope has died out after the
  // key, and the matrix and gain of this block as the next one's start.
  void end_block_amp();

  SynthCore* _core_ptr = nullptr;
  int _index = -1;
  float _sample_freq = 44100;
  int _group = -1;
  int _note_id = -1;
  dsp::ParamInertia _glide;
  float _velo = 1;
  float _velo_sq = 1;
  bool _key_on_flag = false;
  bool _active_flag = false;
  // Nothing played since the last clear_buffers(): the voice's state is still clear.
  bool _clear_flag = false;

  ParamPhantomMulExp<100, 12> _ph_cutoff;
  ParamPhantomMulExp<2, 1> _ph_reso;
  ParamPhantomAdditive<1, 1> _ph_sub_brightness;
  ParamPhantomAdditive<1, 1> _ph_sub_gain;
  ParamPhantomAdditive<50, 1> _ph_sub_coarse;
  ParamPhantomAdditive<1, 1> _ph_sub_fine;
  ParamPhantomAdditive<1, 1> _ph_noise_gain;
  ParamPhantomAdditive<1, 1> _ph_noise_color;
  ParamPhantomAdditive<1, 1> _ph_noise_bal;
  ParamPhantomAdditive<1, 1> _ph_spread;
  ParamPhantomAdditive<1, 1> _ph_balance;
  ParamPhantomVca _ph_vca;
  rezi::NotificationFlagCascade _flag_arr[NBR_PHANTOMS];
  rezi::NotificationFlag _changed_flag;
  ParamPhantomBase* _phantom_arr[NBR_PHANTOMS];

  dsp::AdsrRC _vca_env;
  BusArr* _bus_arr_ptr = nullptr;
  OscWrapperMulti _osc_arr[NBR_OSC];
  OscSub _sub;
  OscNoise _noise;
  dsp::Filter2p _filter_arr[2];
  dsp::StereoLevel _bal_mat = {1, 0, 0, 1};
  dsp::StereoLevel _cur_mat = {1, 0, 0, 1};
  dsp::StereoLevel _prev_mat = {1, 0, 0, 1};
  float _sub_coarse_ratio = 1;
  float _sub_fine_ratio = 1;
  float _keyboard_freq = 1000;
  float _vca_gain = 1;
  float _prev_vca_gain = 1;
  float _pitch_bend = 0;
  bool _note_on_reset_flag = true;
  bool _sub_flag = false;  // the core uses the sub oscillator in this block
  bool _has_osc[2] = {};   // the oscillators' output of the block (begin_block_sources)
};
