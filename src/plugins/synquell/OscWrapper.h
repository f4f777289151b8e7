#pragma once
// The voice's sample oscillators: three playback engines behind one interface (free playback,
// hard sync with a band-limited step, cross-fade sync) and the wrapper that picks one by the
// playback mode and the sync style, turns its per-voice parameters into pitches, positions and
// speeds, and converts the integer output to floats.
//
// Positions and speeds are 32.32 fixed point held in 64-bit integers; pitches are 1/65536
// octave per unit.

#include <cstdint>

#include "dsp/Interpolator.h"
#include "dsp/OscSample.h"
#include "dsp/OscSampleSync.h"
#include "dsp/OscSampleSyncFade.h"
#include "dsp/SampleData.h"
#include "dsp/SampleDataTplPar.h"
#include "dsp/WavetablePolyphaseData.h"
#include "rezi/NotificationFlag.h"
#include "synquell/OscCompressor.h"
#include "synquell/ParamPhantom.h"

class FullFbtParamBase;

namespace rezi {
class PluginInternal;
}

typedef dsp::SampleData<dsp::SampleDataTplPar<8, short, 529l, 531l> > SplData;
typedef dsp::OscSample<SplData, dsp::Interpolator::CubicHermite, std::int32_t> OscSpl;
typedef dsp::WavetablePolyphaseData<16, 8, short> StepTable;

class OscWrapperInterface {
public:
  OscWrapperInterface() = default;
  virtual ~OscWrapperInterface() = default;
  OscWrapperInterface(const OscWrapperInterface&) = delete;
  OscWrapperInterface& operator=(const OscWrapperInterface&) = delete;

  void set_sample_data(const SplData& data) { do_set_sample_data(data); }
  void set_base_pitch(int pitch) { do_set_base_pitch(pitch); }
  void set_sync_pos(std::int64_t pos) { do_set_sync_pos(pos); }
  void set_sync_speed(std::int64_t spd) { do_set_sync_speed(spd); }
  void clear_buffers() { do_clear_buffers(); }
  void process_block(std::int32_t out[], long nbr_spl) { do_process_block(out, nbr_spl); }
  void trig(std::int64_t pos) { do_trig(pos); }

  virtual void do_set_sample_data(const SplData& data) = 0;
  virtual void do_set_base_pitch(int pitch) = 0;
  virtual void do_set_master_pitch(int pitch) = 0;
  virtual void do_set_slave_pitch(int pitch) = 0;
  // Level-0 units.
  virtual void do_set_sync_pos(std::int64_t pos) = 0;
  virtual void do_set_sync_speed(std::int64_t spd) = 0;
  virtual void do_get_slave_pos(std::int64_t& pos) const = 0;
  virtual void do_set_slave_pos(std::int64_t pos) = 0;
  virtual void do_clear_buffers() = 0;
  virtual void do_process_block(std::int32_t out[], long nbr_spl) = 0;
  virtual void do_trig(std::int64_t pos) = 0;
};

// Free playback of the sample at the slave pitch.
class OscWrapperNorm : public OscWrapperInterface {
public:
  void do_set_sample_data(const SplData& data) override { _osc.set_sample_data(data); }
  void do_set_base_pitch(int) override {}
  void do_set_master_pitch(int) override {}
  void do_set_slave_pitch(int pitch) override { _osc.set_pitch(pitch); }
  void do_set_sync_pos(std::int64_t) override {}
  void do_set_sync_speed(std::int64_t) override {}
  void do_get_slave_pos(std::int64_t& pos) const override;
  void do_set_slave_pos(std::int64_t pos) override;
  void do_clear_buffers() override {}
  void do_process_block(std::int32_t out[], long nbr_spl) override { _osc.process_block(out, nbr_spl); }
  void do_trig(std::int64_t pos) override { do_set_slave_pos(pos); }

  const OscSpl& use_osc() const { return _osc; }

private:
  OscSpl _osc;
};

// Hard sync to the master pitch, the jumps smoothed with the step table.
class OscWrapperSync : public OscWrapperInterface {
public:
  typedef dsp::OscSampleSync<OscSpl, 16, 8> Engine;

  void set_steptable(const StepTable& table) { _osc.set_step_table(&table); }

  void do_set_sample_data(const SplData& data) override { _osc.use_osc().set_sample_data(data); }
  void do_set_base_pitch(int pitch) override { _osc.set_ref_pitch(pitch); }
  void do_set_master_pitch(int pitch) override;
  void do_set_slave_pitch(int pitch) override;
  void do_set_sync_pos(std::int64_t pos) override;
  void do_set_sync_speed(std::int64_t spd) override;
  void do_get_slave_pos(std::int64_t& pos) const override;
  void do_set_slave_pos(std::int64_t pos) override;
  void do_clear_buffers() override { _osc.clear_buffers(); }
  void do_process_block(std::int32_t out[], long nbr_spl) override { _osc.process_block(out, nbr_spl); }
  void do_trig(std::int64_t) override {}
  // process_block as floats, each value times scale, with bias added to the first before.
  void process_block_flt(float out[], long nbr_spl, float scale, std::int32_t bias) {
    _osc.add_to_next(bias);
    _osc.process_block(out, nbr_spl, scale);
  }

  const Engine& use_engine() const { return _osc; }

private:
  Engine _osc;
};

// Sync by cross-fading two heads over one master period.
class OscWrapperFade : public OscWrapperInterface {
public:
  typedef dsp::OscSampleSyncFade<OscSpl> Engine;

  void do_set_sample_data(const SplData& data) override;
  // A new reference (a new rate) recomputes the period, as a new master pitch does.
  void do_set_base_pitch(int pitch) override;
  void do_set_master_pitch(int pitch) override;
  void do_set_slave_pitch(int pitch) override;
  void do_set_sync_pos(std::int64_t pos) override;
  void do_set_sync_speed(std::int64_t spd) override;
  void do_get_slave_pos(std::int64_t& pos) const override;
  void do_set_slave_pos(std::int64_t pos) override;
  void do_clear_buffers() override { _osc.clear_buffers(); }
  void do_process_block(std::int32_t out[], long nbr_spl) override;
  void do_trig(std::int64_t) override {}

  const Engine& use_engine() const { return _osc; }

private:
  Engine _osc;
};

// One oscillator of a voice.
class OscWrapperMulti {
public:
  enum { NBR_PHANTOMS = 8 };
  enum { MAX_BLOCK = 128 };

  OscWrapperMulti();
  virtual ~OscWrapperMulti() = default;
  OscWrapperMulti(const OscWrapperMulti&) = delete;
  OscWrapperMulti& operator=(const OscWrapperMulti&) = delete;

  // Binds the per-voice copies to the oscillator's eight modulated parameters; throws
  // std::bad_cast when a parameter does not suit its copy. Returns 0.
  int init(rezi::PluginInternal& plugin, FullFbtParamBase* const master_arr[NBR_PHANTOMS]);
  void set_sample_freq(float fs);

  // Refuses (false, nothing changes) an empty table set or a sample rate that is not a
  // positive finite number, so no such rate reaches the pitch computation.
  bool set_sample_data(const SplData& data, float sample_freq);
  // Any object that offers the table set and its rate, as the sample manager's load objects do.
  template <class OBJ>
  bool set_sample_data(const OBJ& obj) {
    return set_sample_data(obj.use_sample_data(), obj.get_sample_freq());
  }
  void remove_sample_data();
  bool has_sample() const { return _sample_flag; }

  void set_playback_mode(int mode);
  void set_sync_style(int style);
  void set_keyboard_pitch(float pitch);
  void set_loop(bool loop_flag) { _loop_flag = loop_flag; }
  void set_autogain(double amount) { _compressor.set_autogain(float(amount)); }
  void set_steptable(const StepTable& table) { _step_engine.set_steptable(table); }
  void kill_ramps() {
    _note_on_reset_flag = true;
    _sync_reset_flag = true;
  }
  void reset_sync_pos() { _sync_reset_flag = true; }
  void note_on(int note, float velo);
  void update_env(int index);
  void update_lfo(int index);
  void update_cur_osc();

  void tick(long nbr_spl);
  // Returns true when a sample is assigned; without one the output is silence.
  bool process_block(float out[], long nbr_spl);
  // Both oscillators of a voice, their compressors run as a pair when both have a sample: the
  // same as a.process_block(out_a, n) then b.process_block(out_b, n).
  static void process_block_2(OscWrapperMulti& a, float out_a[], bool& has_a, OscWrapperMulti& b, float out_b[],
                              bool& has_b, long nbr_spl);
  // process_block_2 in two steps around the compressors' shelves, for a caller that runs
  // several voices' shelves side by side. begin_block_2 answers true when both oscillators have
  // rendered and converted their samples into out_a and out_b (a block of MAX_BLOCK samples
  // at most) and wait for their shelves (use_shelf_filter); the caller runs them, then calls
  // end_block_2. False: the block is
  // complete already (has_a and has_b set), as process_block_2 leaves it.
  static bool begin_block_2(OscWrapperMulti& a, float out_a[], bool& has_a, OscWrapperMulti& b, float out_b[],
                            bool& has_b, long nbr_spl);
  static void end_block_2(OscWrapperMulti& a, float out_a[], OscWrapperMulti& b, float out_b[], long nbr_spl);
  dsp::OnePole& use_shelf_filter() { return _compressor.use_shelf().use_filter(); }
  void clear_buffers();

  int get_playback_mode() const { return _playback_mode; }
  int get_sync_style() const { return _sync_style; }
  bool get_loop() const { return _loop_flag; }
  std::int64_t get_master_pitch() const { return _master_pitch; }
  std::int64_t get_max_master_pitch() const { return _max_master_pitch; }
  std::int64_t get_slave_transp_pitch() const { return _slave_transp_pitch; }
  std::int64_t get_sample_rate_pitch() const { return _sample_rate_pitch; }
  std::int64_t get_sync_speed() const { return _sync_speed; }
  std::int64_t get_sync_pos() const { return _sync_pos; }
  const OscWrapperInterface& use_cur_engine() const { return *_cur_engine_ptr; }
  const OscWrapperSync& use_step_engine() const { return _step_engine; }
  const OscWrapperFade& use_fade_engine() const { return _fade_engine; }
  const OscWrapperNorm& use_norm_engine() const { return _norm_engine; }
  ParamPhantomBase& use_phantom(int index) { return *_phantom_arr[index]; }
  const OscCompressor& use_compressor() const { return _compressor; }

private:
  double val(int index) const { return _phantom_arr[index]->get_real_val(); }
  void update_ref_pitch();
  void update_pitch_transp();
  void update_pbk_transp();
  void update_p2pr();
  void update_sync_spd();
  void update_p2spsl();
  void update_sync_pos_start();
  void compute_sync_speed();
  void apply_sync_speed() { _cur_engine_ptr->set_sync_speed(_sync_speed); }
  void check_and_fix_slave_pos();
  bool render(float out[], long nbr_spl);
  void render_int(long len, long pos);
  // render_int's samples as the compressor converts them (the hard-synced engine converts
  // them itself, as it hands them over).
  void render_flt(float out[], long len, long pos);
  void advance_sync_pos(long nbr_spl);

  OscWrapperSync _step_engine;
  OscWrapperFade _fade_engine;
  OscWrapperNorm _norm_engine;
  bool _sample_flag = false;
  float _spl_sample_freq = 0;
  std::int64_t _sample_len = -1;
  float _sample_freq = 44100;

  ParamPhantomAdditive<50, 1> _ph_master_coarse;
  ParamPhantomAdditive<1, 1> _ph_master_fine;
  ParamPhantomAdditive<50, 1> _ph_slave_coarse;
  ParamPhantomAdditive<1, 1> _ph_slave_fine;
  ParamPhantomAdditive<1, 1> _ph_sync_pos;
  ParamPhantomSyncSpd _ph_sync_spd;
  ParamPhantomAdditive<1, 1> _ph_link_pitch;
  ParamPhantomAdditive<1, 1> _ph_link_speed;
  // A: master transposition, B: slave transposition, C: sync position, D: sync speed,
  // E: pitch link, F: speed link; each raises _changed_flag too.
  rezi::NotificationFlagCascade _flag_arr[6];
  rezi::NotificationFlag _changed_flag;

  int _sync_style = -1;
  bool _loop_flag = false;
  int _playback_mode = 1;
  float _keyboard_pitch = 60;
  float _note = 60;
  float _link_pitch_factor = 0;
  float _slave_transp_factor = 1;
  std::int64_t _max_master_pitch = 0;
  std::int64_t _sample_rate_pitch = 0;
  std::int64_t _slave_transp_pitch = 0;
  std::int64_t _master_pitch = 0;
  std::int64_t _sync_start = 0;
  std::int64_t _sync_pos = 0;
  std::int64_t _sync_speed = 0;
  OscWrapperInterface* _sync_style_engine_ptr;
  OscWrapperInterface* _cur_engine_ptr;
  bool _note_on_reset_flag = false;
  bool _sync_reset_flag = false;
  bool _link_pitch_active_flag = false;
  bool _link_speed_active_flag = false;
  ParamPhantomBase* _phantom_arr[NBR_PHANTOMS];
  OscCompressor _compressor;
  std::int32_t _int_buf[MAX_BLOCK];
};
