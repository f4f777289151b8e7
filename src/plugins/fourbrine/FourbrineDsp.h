#pragma once
// The multi-band effect's DSP object: the 608 parameters, the 20 working buffers, the routing
// plan, the four band stages (tap delay, filter, distortion, stereo level), the modulation stage
// with its six blocks, the MIDI modulation filters, a sample-accurate MIDI scheduler, a clip
// detector and two output peak followers.
//
// Host blocks are cut into sub-blocks of at most 64 frames, shortened so that each queued MIDI
// event falls on a sub-block start. Per sub-block: MIDI, routing, parameter updates and ticks,
// the four bands, the level units, the modulation analysis, the master volume, the meters and
// the host copy.
//
// Threads: processing and MIDI on the audio thread; parameter changes, programs and
// clear_buffers on any thread, where they only raise flags that the next sub-block takes; the
// editor reads the meters, the clip detector and the routing labels without locks.
//
// The delay rings follow the routing. A program set on the main thread (the thread that built
// the object) outside the render, and a routing change on the main thread when that thread does
// not render the object (a state or an editor change there), make the rings its inputs need at
// once. One made inside the render, on another thread, or on
// a thread that renders the object (a host automating as it plays) leaves them to the
// background object's next pass on the main thread, and the engine keeps the routing it has
// until they are there. Without a background object the main thread makes them whenever it is
// outside the render.

#include <array>
#include <atomic>
#include <map>
#include <string>
#include <thread>

#include <xmmintrin.h>

#include "dsp/ClipDetector.h"
#include "dsp/EnvFollowerPeak.h"
#include "fourbrine/BufMgr.h"
#include "fourbrine/DistortionStage.h"
#include "fourbrine/FilterStage.h"
#include "fourbrine/FourbMidiModFiltersMgr.h"
#include "fourbrine/FourbModHostInterface.h"
#include "fourbrine/ModulationStage.h"
#include "fourbrine/StereoLevelUnit.h"
#include "fourbrine/TapDelayStage.h"
#include "rezi/BkgInterface.h"
#include "rezi/FreqUnit.h"
#include "rezi/MidiReceiverAsync2Sync.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"

namespace rezi {
class ParamTempo;
}
namespace fb_lib {
class ParamMasterVol;
}

namespace fourbrine {

class FourbrineDsp : public virtual rezi::MidiReceiverInterface,
                     public rezi::NotifierInterface,
                     public virtual rezi::PluginInternal,
                     public rezi::SettingDspMixin,
                     public FourbModHostInterface {
public:
  enum {
    NBR_BANDS = 4,
    NBR_PARAM = 608,
    NBR_GLOBAL_PARAM = 6,
    SCALAR_LFO_BASE = NBR_PARAM,
    MAX_SUB_BLOCK = BufMgr::BUF_LEN,
    MASTER_RAMP_LEN = 256,
    SUB_BLOCK_LOG_LEN = 64
  };
  enum GlobalParam {
    Param_TEMPO = 0,
    Param_MASTER_VOL,
    Param_SERIAL_12_34,
    Param_SERIAL_1_2,
    Param_SERIAL_3_4,
    Param_PROCESS_MODE
  };
  static constexpr float METER_RELEASE_TIME = 0.25f;

  FourbrineDsp();
  // Deletes the host bridge handed to set_host.
  ~FourbrineDsp() override;
  FourbrineDsp(const FourbrineDsp&) = delete;
  FourbrineDsp& operator=(const FourbrineDsp&) = delete;

  // MIDI receiver: note on, note off and velocity go to the scheduler; the rest is ignored.
  void do_set_time_stamp(long offset) override;
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;

  // rezi::DspInterface
  int init() override;
  void set_default_state() override;
  void restore() override;
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int /*pin*/) const override { return _in_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int /*pin*/) const override { return _out_pin; }
  int get_min_sample_freq() const override { return int(TapDelayStage::MIN_SAMPLE_FREQ); }
  int get_max_sample_freq() const override { return int(TapDelayStage::MAX_SAMPLE_FREQ); }
  // A rate outside 11025..384000 Hz, or one whose delay rings cannot be allocated, is refused
  // with a log line; the previous rate stays in force everywhere.
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // An index outside the registered parameters throws std::out_of_range.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int index, float value) override;
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& /*buffer*/) override {}
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  void set_tempo(float bpm) override;
  rezi::HostDspInterface* get_host() const override { return _host_ptr; }
  void set_host(rezi::HostDspInterface& host) override;
  rezi::GuiInterface* get_gui() const override { return _gui_ptr; }
  void set_gui(rezi::GuiInterface& gui) override { _gui_ptr = &gui; }
  void do_set_bkg(rezi::BkgInterface& bkg) override { _bkg_ptr = &bkg; }
  rezi::BkgInterface* do_get_bkg() const override { return _bkg_ptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  // Reads only the values the slot holds: a NaN is skipped, others are clamped to 0..1, and
  // only values that differ from the parameter's are set.
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_process_replacing(float** out, const float** in, long nbr_spl, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_spl, bool flag) override;

  // FourbModHostInterface
  FourbMidiModFiltersMgr& use_midi_filters_mgr() override { return _midi_filters; }
  void register_fourb_param(rezi::NormalizedParamInterface* param_ptr, FullFourbParamBase* fourb_ptr) override;

  // For the stages and the editor.
  const FourbMidiModFiltersMgr& use_midi_filters_mgr() const { return _midi_filters; }
  // The modulated value of a parameter, or null when it has none.
  FullFourbParamBase* get_fourb_param(const rezi::NormalizedParamInterface* param_ptr) const;
  rezi::FreqUnit& get_freq_unit() { return _freq_unit; }
  ModulationStage& use_mod_stage() { return _mod_stage; }
  const ModulationStage& use_mod_stage() const { return _mod_stage; }
  const BufMgr& use_buf_mgr() const { return _buf_mgr; }
  dsp::ClipDetector& use_clip_detector() { return _clip_detector; }
  const dsp::ClipDetector& use_clip_detector() const { return _clip_detector; }
  // Any thread: the editor switches the meters on while it is open.
  void activate_signal_detection(bool on_flag);
  // The band's output level (0..3, channel 0 left or mono, 1 right); 0 out of range.
  float get_rms_band(int band, int chn) const { return _disto_stage.get_meter_level(band, chn); }
  // Peak of output channel 0 or 1; 0 for another channel.
  float get_peak_output(int chn) const;
  float get_sample_freq() const { return _sample_freq; }
  // The lengths of the sub-blocks of the last host block (at most SUB_BLOCK_LOG_LEN kept).
  int get_nbr_sub_blocks() const { return _nbr_sub_blocks; }
  long get_sub_block_len(int i) const { return _sub_block_log[size_t(i)]; }
  // The inputs that have delay rings (one per distinct input the routing reads).
  int get_nbr_delay_rings() const { return _delay_stage.get_nbr_slots_ready(); }
  // The background object's pass (the main thread's idle, outside the render): makes the delay
  // rings that the routing asks for and the engine waits for. Inside the render it does nothing.
  void make_routing_rings() { make_rings(RingsAt::IDLE); }

  // The SSE kernels' copy_2_1_v, copy_2_1 and copy_2_2_v (in place) on working buffers (aligned),
  // a multiple of four frames: the kernels' operations in their order. The block loop runs them
  // inline on a host's block of 8, which costs more in the calls than in the frames.
  [[gnu::always_inline]] static void sse_sum_2_1_v(float* d, const float* s1, const float* s2, long n, float g) {
    const __m128 gv = _mm_set1_ps(g);
    for (long i = 0; i < n; i += 4) {
      _mm_store_ps(d + i, _mm_mul_ps(_mm_add_ps(_mm_load_ps(s1 + i), _mm_load_ps(s2 + i)), gv));
    }
  }
  // A stereo input's block of 8 into the working buffers l and r (aligned) and their mono mix
  // (copy_2_1_v at 0.5) into m, each with the input's denormal guard (+5e-10 at frame 0, -1e-10
  // at frame 4), in one pass in registers: the guards on the halves' first lanes alone.
  [[gnu::always_inline]] static void sse_copy_input_8(float* l, float* r, float* m, const float* in_l,
                                                      const float* in_r) {
    const __m128 l0 = _mm_loadu_ps(in_l);
    const __m128 l1 = _mm_loadu_ps(in_l + 4);
    const __m128 r0 = _mm_loadu_ps(in_r);
    const __m128 r1 = _mm_loadu_ps(in_r + 4);
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 up = _mm_set_ss(5e-10f);
    const __m128 down = _mm_set_ss(1e-10f);
    _mm_store_ps(l, _mm_add_ss(l0, up));
    _mm_store_ps(l + 4, _mm_sub_ss(l1, down));
    _mm_store_ps(r, _mm_add_ss(r0, up));
    _mm_store_ps(r + 4, _mm_sub_ss(r1, down));
    _mm_store_ps(m, _mm_add_ss(_mm_mul_ps(_mm_add_ps(l0, r0), half), up));
    _mm_store_ps(m + 4, _mm_sub_ss(_mm_mul_ps(_mm_add_ps(l1, r1), half), down));
  }
  [[gnu::always_inline]] static void sse_sum_2_1(float* d, const float* s1, const float* s2, long n) {
    for (long i = 0; i < n; i += 4) _mm_store_ps(d + i, _mm_add_ps(_mm_load_ps(s1 + i), _mm_load_ps(s2 + i)));
  }
  [[gnu::always_inline]] static void sse_scale_2(float* l, float* r, long n, float g) {
    const __m128 gv = _mm_set1_ps(g);
    for (long i = 0; i < n; i += 4) {
      _mm_store_ps(l + i, _mm_mul_ps(gv, _mm_load_ps(l + i)));
      _mm_store_ps(r + i, _mm_mul_ps(gv, _mm_load_ps(r + i)));
    }
  }

private:
  // One aligned block of the 20 mono working buffers of one sub-block.
  struct alignas(64) WorkBuffers {
    float _data[BufMgr::NBR_BUFS][BufMgr::BUF_LEN];
  };

  void save_param() { _master_start = _master_target; }
  void process_block(float** out, const float** in, long nbr_spl, bool mix_flag);
  void tick(long nbr_spl);
  void copy_input(const float* const* in, long nbr_spl);
  // mono_done: the band's mono mix is already written.
  void post_band_process(long nbr_spl, int band, bool stereo_flag, bool mono_done = false);
  // A band pair's distortions, checks and post-processing, once both bands' filters have run.
  void finish_band_pair(long nbr_spl, int band, bool stereo_flag);
  void process_levels(long nbr_spl, bool stereo_flag, bool stereo_out_flag, bool& no_band_flag);
  // The modulation stage's sub-block, the mono mixes it may read written first.
  void process_mod_stage(long nbr_spl);
  void copy_output(long nbr_spl, bool stereo_out_flag, bool no_band_flag, bool band_out_flag);
  void process_master_vol(long nbr_spl, bool stereo_out_flag);
  void process_master_vol_general(long nbr_spl, bool stereo_out_flag);
  void copy_to_host(float* const* out, long nbr_spl, bool stereo_out_flag, bool mix_flag);
  void init_detection();
  void update_can_tempo();
  void update_param(bool cnx_at_once = false);
  void step_cnx_fade();
  // Nothing to do (inline) outside a fade.
  void apply_cnx_fade(float* const* bufs, int nbr_bufs, long nbr_spl) const {
    if (!_cnx_still) fade_bufs(bufs, nbr_bufs, nbr_spl);
  }
  void fade_bufs(float* const* bufs, int nbr_bufs, long nbr_spl) const;
  void update_mute();
  void update_bands_cnx();
  void sync_clear_buffers();
  void clear_stages();
  void check_band(long nbr_spl, int band, bool stereo_flag);
  // A band's filter, check_band and distortion, in one pass where they can go together. True
  // when the band's output is checked as check_band does and its mono mix written as
  // post_band_process writes it (both left to the caller otherwise).
  bool filter_and_distort(long nbr_spl, int band, bool stereo_flag);
  // Whether bands band and band + 1 both run.
  bool is_band_pair_running(int band) const;
  // check_band of band and band + 1, both running in stereo.
  void check_band_pair(long nbr_spl, int band);
  // The working buffer itself, where _buf_ptr_arr (for the stages) points: an address at a known
  // offset from the object, without a load.
  float* buf(int index) { return _work._data[index]; }
  // The routing parameters' values: the three serial switches and the process mode.
  struct Routing {
    bool s1234;
    bool s12;
    bool s34;
    int mode;
  };
  Routing read_routing() const;
  // The delay rings the routing parameters ask for.
  int routing_slots() const;
  // Makes them where this thread may (see above): on an idle pass, always outside the render.
  enum class RingsAt { CHANGE, PROGRAM, IDLE };
  void make_rings(RingsAt at);
  // Audio thread: whether the routing parameters' rings are there; when not, asks for them.
  bool routing_rings_ready();

  // A routing parameter changed: its rings first (on the main thread), then the flag.
  class RoutingRelay : public rezi::NotifiedInterface {
  public:
    explicit RoutingRelay(FourbrineDsp& dsp) : _dsp(dsp) {}
    void notify(rezi::NotifierInterface& /*source*/) override {
      _dsp.make_rings(RingsAt::CHANGE);
      _dsp._flag_cnx.set();
    }

  private:
    FourbrineDsp& _dsp;
  };

  rezi::HostDspInterface* _host_ptr = nullptr;
  rezi::GuiInterface* _gui_ptr = nullptr;
  rezi::FreqUnit _freq_unit;
  WorkBuffers _work{};
  std::array<float*, BufMgr::NBR_BUFS> _buf_ptr_arr{};
  BufMgr _buf_mgr;
  rezi::ParamTempo* _tempo_ptr = nullptr;
  fb_lib::ParamMasterVol* _master_ptr = nullptr;
  std::array<rezi::NormalizedParamInterface*, 3> _serial_ptr_arr{};
  rezi::NormalizedParamInterface* _process_mode_ptr = nullptr;
  std::array<rezi::NormalizedParamInterface*, NBR_BANDS> _power_ptr_arr{};
  // update_param's flags, each raising _flag_param after itself (set up in the constructor): a
  // tick that finds _flag_param down has none of them to look at.
  rezi::NotificationFlag _flag_param{true};
  rezi::NotificationFlagCascade _flag_time;
  rezi::NotificationFlagCascade _flag_master;
  rezi::NotificationFlagCascade _flag_mute;
  rezi::NotificationFlagCascade _flag_cnx;
  RoutingRelay _routing_relay{*this};
  rezi::BkgInterface* _bkg_ptr = nullptr;
  const std::thread::id _main_thread_id = std::this_thread::get_id();
  std::atomic<std::thread::id> _render_thread_id{};       // inside the render
  std::atomic<std::thread::id> _last_render_thread_id{};  // the one that rendered last
  // Rings the engine waits for (audio thread), made by the next main-thread pass.
  std::atomic<int> _rings_wanted{0};
  ModulationStage _mod_stage;
  TapDelayStage _delay_stage;
  FilterStage _filter_stage;
  // The level units' rest wake (StereoLevelUnit::join_rest); before them, so that it outlives
  // them.
  rezi::ParamWake _level_rest;
  std::array<StereoLevelUnit, NBR_BANDS> _level_arr;
  // The running bands' level units and their stereo inputs, in band order, for the run mask
  // _level_run_mask (none yet at ~0): gathered again when the band states change.
  void gather_levels(unsigned run_mask);
  unsigned _level_run_mask = ~0u;
  int _level_nbr = 0;
  StereoLevelUnit* _level_unit_arr[NBR_BANDS] = {};
  const float* _level_in_arr[2 * NBR_BANDS] = {};
  // The same units' ramp counts (StereoLevelUnit::use_ramp_left), the places past the last unit
  // pointing at a 0, the first at a 1 while no band runs: the four ORed together are 0 exactly
  // when there are units and every one is steady, one test for the usual block.
  static constexpr long LEVEL_RAMP_NONE[2] = {0, 1};
  // How the gathered units are summed when all are steady: StereoLevelUnit's
  // process_steady_stereo_sum, its _2 form with two bands gathered, or sum_all_levels with all
  // four.
  using LevelSum = void (*)(StereoLevelUnit* const[], int, float* const*, const float* const[], long);
  static void sum_all_levels(StereoLevelUnit* const unit[], int nbr, float* const* out_ptr_arr,
                             const float* const in[], long nbr_spl);
  LevelSum _level_sum = &StereoLevelUnit::process_steady_stereo_sum;
  const long* _level_ramp_arr[NBR_BANDS] = {&LEVEL_RAMP_NONE[1], &LEVEL_RAMP_NONE[0], &LEVEL_RAMP_NONE[0],
                                            &LEVEL_RAMP_NONE[0]};
  DistortionStage _disto_stage;
  float _sample_freq = 0;
  // Raised on any thread, taken by the audio thread at its next block.
  std::atomic<bool> _clear_req{false};
  bool _non_finite_flag = false;  // audio thread: a band of the last sub-block was not finite
  // Audio thread. The bands' mono mixes (BufMgr::BUF_BAND_MONO_1 on) are read by the modulation
  // stage alone: while it passed over the last sub-block, those of the running stereo bands are
  // left undone (a bit a band in _mono_pending) until the stage is found to read this one.
  bool _mod_idle_flag = false;
  unsigned _mono_pending = 0;
  bool _last_stereo_in_flag = true;
  std::string _program_name;
  rezi::PinProperty _in_pin{2};
  rezi::PinProperty _out_pin{2};
  std::map<const rezi::NormalizedParamInterface*, FullFourbParamBase*> _fourb_param_map;
  dsp::ClipDetector _clip_detector;
  std::atomic<bool> _signal_detection_flag{false};
  dsp::EnvFollowerPeak _peak_l;
  dsp::EnvFollowerPeak _peak_r;
  std::atomic<float> _peak_level_l{0};
  std::atomic<float> _peak_level_r{0};
  FourbMidiModFiltersMgr _midi_filters;
  rezi::MidiReceiverAsync2Sync<64> _midi_sched;
  bool _input_buffers_dirty_flag = true;
  // A change of the bands' routing while running: the bands' input and the output fade out,
  // the routing changes in the silence and both fade in again, so that no band's filter gets
  // a step at its input and the output sum does not jump.
  enum CnxFade { CNX_IDLE, CNX_DOWN, CNX_WAIT, CNX_UP };
  static constexpr float CNX_FADE_LEN = 64;
  CnxFade _cnx_fade = CNX_IDLE;
  bool _cnx_pending = false;
  bool _running_flag = false;
  float _cnx_gain_beg = 1;
  float _cnx_gain_end = 1;
  // Both gains 1 in the sub-block (the fade idle when it started): told by one byte where the
  // input and output would otherwise compare the two gains.
  bool _cnx_still = true;
  float _master_target = 0;
  float _master_start = 0;
  float _master_step = 0;
  long long _master_left = 0;
  std::array<long, SUB_BLOCK_LOG_LEN> _sub_block_log{};
  int _nbr_sub_blocks = 0;

  static const char* const _pin_label_0_arr[1];
};

// The product's background object: on the host's idle passes (main thread) it makes the delay
// rings a routing change from another thread asks for.
class FourbrineBkg : public rezi::BkgInterface {
protected:
  void do_process() override {
    if (auto* dsp = dynamic_cast<FourbrineDsp*>(_dsp_ptr)) dsp->make_routing_rings();
  }
  rezi::DspInterface* do_get_dsp() const override { return _dsp_ptr; }
  void do_set_dsp(rezi::DspInterface& dsp) override { _dsp_ptr = &dsp; }

private:
  rezi::DspInterface* _dsp_ptr = nullptr;
};

}  // namespace fourbrine
