#pragma once
// The polyphonic heart of the instrument: 32 voices, the parameters that drive them, the note
// and polyphony logic, the voice mixer, four two-times decimators and the white noise shared by
// all voices. process_block runs once per sub-block of at most 64 frames: it brings the voices
// up to date with the parameter changes made since the last call, renders the active voices
// into the bus array's synth rows 3 to 6 and, when oversampling, decimates those rows back to
// the host rate.
//
// Threads: construction, init, set_default_state, set_sample_freq and set_gui_kbd_mgr run on
// the main thread; everything else on the audio thread. Parameters change on any thread and
// only raise flags (atomics), which the audio thread takes in tick.

#include <atomic>
#include <initializer_list>

#include "basic/Array.h"
#include "dsp/Downsampler2x.h"
#include "dsp/GenWhiteNoiseFast.h"
#include "rezi/MidiGuiKbdMgrInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/SVoiceAllocator.h"
#include "synquell/BusArr.h"
#include "synquell/FullFbtParam.h"
#include "synquell/NoiseMgrInterface.h"
#include "synquell/OscWrapper.h"
#include "synquell/SynthGroup.h"
#include "synquell/Voice.h"
#include "synquell/VoiceMixer.h"

namespace rezi {
class FreqUnit;
class HPDspMgrInterface;
class MidiModFilterTrigBase;
class MPCDspPart;
class ModChannel;
class NormalizedParamInterface;
class PluginInternal;
}  // namespace rezi

class SynthCore : public rezi::MidiReceiverSyncInterface, public NoiseMgrInterface {
public:
  enum {
    NBR_VOICES = 32,
    NBR_GROUPS = 16,
    NBR_OSC = 2,
    NBR_OSC_MOD = 8,
    NBR_VOICE_MOD = Voice::NBR_PHANTOMS,
    NBR_DECIM = 4,
    MAX_BLOCK = 64
  };
  enum PolyMode { PolyMode_POLY = 0, PolyMode_LEGATO, PolyMode_MONO };
  // Init results.
  enum { Err_NOT_INSTRUMENT = -1 };
  // The decimators' all-pass coefficients.
  static const float DOWNSAMPLER_COEF_ARR[8];

  // The parameter block of one oscillator.
  class OscParam {
  public:
    enum { NBR_PLAIN = 4 };
    OscParam();
    OscParam(const OscParam&) = delete;
    OscParam& operator=(const OscParam&) = delete;

    // Raised by whatever gives one of the eight modulated parameters below something to do;
    // a resting one is passed over until then.
    rezi::ParamWake _wake;
    FullFbtParam<ParModAdditive<50, 1> > _master_coarse;
    FullFbtParam<ParModAdditive<1, 1> > _master_fine;
    FullFbtParam<ParModAdditive<50, 1> > _slave_coarse;
    FullFbtParam<ParModAdditive<1, 1> > _slave_fine;
    FullFbtParam<ParModAdditive<1, 1> > _sync_pos;
    FullFbtParam<ParModAdditive<1, 1> > _sync_speed;
    FullFbtParam<ParModAdditive<1, 1> > _link_p2pr;
    FullFbtParam<ParModAdditive<1, 1> > _link_p2spsl;
    rezi::NormalizedParamInterface* _auto_gain_ptr = nullptr;
    rezi::NormalizedParamInterface* _loop_ptr = nullptr;
    rezi::NormalizedParamInterface* _sync_style_ptr = nullptr;
    rezi::NormalizedParamInterface* _pbk_mode_ptr = nullptr;
    rezi::NotificationFlagCascade _mod_flag_arr[NBR_OSC_MOD];
    rezi::NotificationFlagCascade _auto_gain_flag;
    rezi::NotificationFlagCascade _loop_flag;
    rezi::NotificationFlagCascade _sync_style_flag;
    rezi::NotificationFlagCascade _pbk_mode_flag;
    rezi::NotificationFlagCascade _mod_group_flag;
    rezi::NotificationFlagCascade _plain_group_flag;
    rezi::NotificationFlag _changed_flag;
    // The eight modulated parameters in their order.
    FullFbtParamBase* _mod_arr[NBR_OSC_MOD];
  };

  SynthCore(rezi::PluginInternal& plugin, rezi::FreqUnit& freq_unit, BusArr& bus_arr);
  ~SynthCore() override = default;
  SynthCore(const SynthCore&) = delete;
  SynthCore& operator=(const SynthCore&) = delete;

  // Creates and registers the parameters from the plug-in's next free index, wires them and
  // the voices. The plug-in must be the instrument's DSP object (else Err_NOT_INSTRUMENT,
  // nothing registered). Running it again after the DSP object's restore builds everything
  // anew from fresh parameter objects.
  int init(rezi::ModChannel& mod_chn, rezi::HPDspMgrInterface& hp_mgr);
  void set_default_state();
  void restore() {}
  void set_tempo(float) {}
  // The instrument's trigger-velocity filter, told of polyphony mode changes.
  void set_trig_velo_filter(rezi::MidiModFilterTrigBase* filter_ptr) { _trig_velo_ptr = filter_ptr; }

  void set_sample_freq(float fs);
  void update_sample_freq();
  // 1 or 2; any other factor is taken as 1.
  void set_ovrspl(int ovrspl);
  int get_ovrspl() const { return _ovrspl.load(std::memory_order_relaxed); }
  void clear_buffers();

  // nbr_frames in host frames, 1 .. 64.
  void process_block(long nbr_frames);
  // nbr_spl at the internal rate.
  void tick(long nbr_spl);
  void set_sub_usage_from_mixer(bool used_flag) { _sub_used_by_mixer.store(used_flag, std::memory_order_relaxed); }
  bool is_using_sub() const;
  bool has_generated_sound() const { return _generated_sound_flag; }
  void reset_generated_sound_flag() { _generated_sound_flag = false; }
  void reset_noise_buffers() { _noise_ready_arr[0] = _noise_ready_arr[1] = false; }

  // Hands a sample to oscillator osc (0 or 1) of every voice; refused (false) as the
  // oscillators refuse it.
  bool set_sample_data(int osc, const SplData& data, float sample_freq);
  template <class OBJ>
  bool set_sample_data(int osc, const OBJ& obj) {
    return set_sample_data(osc, obj.use_sample_data(), obj.get_sample_freq());
  }
  void remove_sample_data(int osc);

  long get_polyphony() const { return _polyphony; }
  int get_poly_mode() const { return _poly_mode; }
  float get_porta_time() const { return _porta_time; }
  Voice& use_voice(int index) { return _voice_arr[index]; }
  const Voice& use_voice(int index) const { return _voice_arr[index]; }
  SynthGroup& use_group(int index) { return _group_arr[index]; }
  const KeyboardMono& use_keyboard_mono() const { return _keyboard_mono; }
  OscParam& use_osc_param(int osc) { return _osc_param_arr[osc]; }
  FullFbtParamBase& use_voice_param(int index) { return *_voice_mod_arr[index]; }
  rezi::NormalizedParamInterface* use_polyphony_param() const { return _polyphony_ptr; }
  const StepTable& use_steptable() const { return _steptable; }
  // Main thread. Waits until the audio thread no longer uses the previous keyboard, so the
  // editor may destroy it once this returns.
  void set_gui_kbd_mgr(rezi::MidiGuiKbdMgrInterface* mgr_ptr);

  // MIDI (audio thread); each returns 1.
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool retrig_flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;
  int do_send_midi_pitch_bend(int chn, float bend) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;

  void apply_note_off_now(int chn, int note, float velo);
  void set_all_notes_off();
  void set_all_sounds_off();
  void release_all_notes_auto();
  void set_polyphony(int nbr);
  void update_polyphony();
  void update_poly_mode(bool force_flag);

  void update_voice_lfo(Voice::Category cat, int index);
  void update_voice_env(Voice::Category cat, int index);
  void update_auto_gain(int osc);
  void update_sync_style(int osc);
  void update_pbk_mode(int osc);
  void update_loop(int osc);
  void update_filter_type(bool force_flag);
  void update_sub_filter_type(bool force_flag);
  void update_noise_stereo(bool force_flag);
  void update_porta_time();

protected:
  void do_prepare_noise_buf(int chn, long nbr_spl) override;
  // Ticks the voices, filters the noise of those that play it side by side, then renders them.
  // Two or more voices leave their bus rows 0 to 2 in _voice_rows, one renders them in place.
  void process_voice_group(Voice* const grp[], int nbr_voices, long nbr_spl);

private:
  template <class F>
  void for_each_voice_in_use(F fnc) {
    for (long v = 0; v < _polyphony; ++v) fnc(_voice_arr[v]);
  }
  // The audio thread's use of the editor's keyboard, marked busy so that set_gui_kbd_mgr can
  // wait for its end.
  template <class F>
  void call_gui_kbd(F fnc) {
    _gui_kbd_in_use.fetch_add(1, std::memory_order_seq_cst);
    if (rezi::MidiGuiKbdMgrInterface* p = _gui_kbd_mgr_ptr.load(std::memory_order_seq_cst)) fnc(*p);
    _gui_kbd_in_use.fetch_sub(1, std::memory_order_release);
  }
  void init_osc_param(int osc, rezi::ModChannel& mod_chn);
  void init_voice_params(rezi::ModChannel& mod_chn);
  void build_steptable();
  void tick_osc_param(int osc, long nbr_spl);
  void take_osc_mod_changes(int osc);
  void take_osc_plain_changes(int osc);
  void take_voice_changes();
  void take_changes();
  void update_voice_settings(const FullFbtParamBase& param, Voice::Category cat, int index);
  void visit_mod_group(std::initializer_list<int> index_list);
  int allocate_voice() { return _voice_alloc.allocate_voice(); }

  rezi::PluginInternal& _plugin;
  rezi::FreqUnit& _freq_unit;
  BusArr& _bus_arr;
  SynthGroup _group_arr[NBR_GROUPS];
  Voice _voice_arr[NBR_VOICES];
  float _sample_freq = 44100;
  std::atomic<int> _ovrspl{1};
  rezi::SVoiceAllocator _voice_alloc;
  rezi::SVoiceAllocAlgoStealLast _voice_alloc_algo;
  long _polyphony = NBR_VOICES;
  basic::Array<OscParam, NBR_OSC> _osc_param_arr;

  // One wake a voice parameter: an envelope that runs on one of them (its own ticks raise its
  // wake) leaves the others at rest.
  rezi::ParamWake _voice_wake_arr[NBR_VOICE_MOD];
  FullFbtParam<ParModMulExp<100, 12> > _cutoff;
  FullFbtParam<ParModMulExp<2, 1> > _reso;
  FullFbtParam<ParModAdditive<1, 1> > _sub_brightness;
  FullFbtParam<ParModAdditive<1, 1> > _sub_gain;
  FullFbtParam<ParModAdditive<50, 1> > _sub_coarse;
  FullFbtParam<ParModAdditive<1, 1> > _sub_fine;
  FullFbtParam<ParModAdditive<1, 1> > _noise_amount;
  FullFbtParam<ParModAdditive<1, 1> > _noise_color;
  FullFbtParam<ParModAdditive<1, 1> > _noise_bal;
  FullFbtParam<ParModAdditive<1, 1> > _spread;
  FullFbtParam<ParModAdditive<1, 1> > _balance;
  FullFbtParam<ParModAdditive<1, 1> > _vca;
  // In per-voice copy order.
  FullFbtParamBase* _voice_mod_arr[NBR_VOICE_MOD];
  rezi::NormalizedParamInterface* _filter_type_ptr = nullptr;
  rezi::NormalizedParamInterface* _sub_filter_type_ptr = nullptr;
  rezi::NormalizedParamInterface* _noise_stereo_ptr = nullptr;
  rezi::NormalizedParamInterface* _porta_time_ptr = nullptr;
  rezi::NormalizedParamInterface* _poly_mode_ptr = nullptr;
  rezi::NormalizedParamInterface* _polyphony_ptr = nullptr;

  rezi::NotificationFlagCascade _filter_flag;
  rezi::NotificationFlagCascade _sub_filter_flag;
  rezi::NotificationFlagCascade _sub_pitch_flag;
  rezi::NotificationFlagCascade _noise_flag;
  rezi::NotificationFlagCascade _voice_flag;
  rezi::NotificationFlag _core_changed;
  rezi::NotificationFlag _polyphony_changed;

  VoiceMixer _voice_mixer;
  StepTable _steptable;
  dsp::Downsampler2x<8> _downsampler_arr[NBR_DECIM];
  float _porta_time = 0;
  bool _porta_skip_flag = true;
  int _filter_type = 0;
  int _sub_osc_filter_type = 1;
  int _poly_mode = PolyMode_POLY;
  KeyboardMono _keyboard_mono;
  dsp::GenWhiteNoiseFast _noise_gen;
  bool _noise_ready_arr[2] = {false, false};
  // The filtered noise of a group of voices rendered together (a bus row each).
  static constexpr int NOISE_GROUP = 4;
  alignas(16) float _noise_filtered[NOISE_GROUP][128];
  // Bus rows 0 to 2 of each voice of the group, between its sources and its amplifier.
  alignas(16) float _voice_rows[NOISE_GROUP][3][128];
  bool _noise_stereo = false;
  std::atomic<bool> _sub_used_by_mixer{true};
  bool _generated_sound_flag = false;
  std::atomic<rezi::MidiGuiKbdMgrInterface*> _gui_kbd_mgr_ptr{nullptr};
  std::atomic<int> _gui_kbd_in_use{0};  // audio-thread calls under way

  bool _init_flag = false;
  // The voices' LFO and envelope settings are to be taken again at the next clear (the rate
  // changed since the last one): a reset alone leaves them as they are, the cost of taking them
  // in every voice at once being many ordinary blocks.
  bool _voice_settings_stale = true;
  rezi::MidiModFilterTrigBase* _trig_velo_ptr = nullptr;
  rezi::MPCDspPart* _mpc_ptr = nullptr;
};
