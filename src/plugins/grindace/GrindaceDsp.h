#pragma once
// The multi-band distortion effect's DSP object: the one object the host adapters create for
// an instance. It owns the signal path (input trim, pre-distortion, band splitter, four band
// modules with the feedback line, DC blockers, tone filter, output limiter, meters and
// spectrum taps), the 100 host parameters, the bank, the MIDI queue and the framework's
// program-morph, program-change, keyboard-morph, settings and hidden-parameter parts.
//
// Threads: construction, init, restore, set_default_state, properties, programs and state on
// the main thread; the render entries, the MIDI calls, update_bank and set_tempo on the audio
// thread. Parameter changes reach the signal path as notification flags taken at sub-block
// starts (tick); requests from the main thread (clear, oversampling) are flags taken by the
// next block or sub-block. The editor polls meters and spectra from its own thread.
//
// The keyboard-morph manager and the bank converter are made and linked in
// GrindaceDspMorph.cpp; the program and state operations and update_bank are the program code
// (GrindaceDspPrograms.cpp).

#include <atomic>
#include <cstdint>
#include <string>

#include "basic/SerializableInterface.h"
#include "dsp/LimiterRms1p.h"
#include "dsp/ParamInertia.h"
#include "dsp/Shelf.h"
#include "grindace/BandModule.h"
#include "grindace/BandSplitter.h"
#include "grindace/DistoInputModule.h"
#include "grindace/FeedbackLine2.h"
#include "grindace/FftDataMgr.h"
#include "grindace/LevelDetector.h"
#include "grindace/ToneFilter.h"
#include "grindace/WorkBufArray.h"
#include "rezi/BankManager.h"
#include "rezi/HPMgr.h"
#include "rezi/MetaPLoader.h"
#include "rezi/MidiReceiverAsync2Sync.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PMorpherDspPart.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"
#include "rezi/TessDspPart.h"

class GrindaceBankConverter;
class ParamBypassFlag;
class ParamDryWet;
class ParamMasterVol;
class ParamInputTrim;
class ParamDynLinkFlag;
class ParamToneFrq;
class ParamToneColor;
class ParamDistoAmount;
class ParamBandSplitFrq;
class TessMidiMgr;

namespace rezi {
class BkgContainer;
class ParamReserved;
class ParamTempo;
class TessAlgoMgrMultiInterface;
}  // namespace rezi

class GrindaceDsp : public virtual rezi::DspInterface,
                    public virtual rezi::PluginInternal,
                    public virtual rezi::HPDspPart,
                    public rezi::PMorpherDspPart,
                    public rezi::MetaPProgChangeDspPart,
                    public rezi::TessDspPart,
                    public rezi::SettingDspMixin,
                    public virtual rezi::MidiReceiverInterface,
                    public rezi::NotifierInterface,
                    public basic::SerializableInterface {
public:
  static constexpr int NBR_PARAM = 100;
  static constexpr int NBR_BANDS = 4;
  static constexpr int NBR_PROG = 12;
  static constexpr long MAX_SUB_BLOCK = 128;
  static constexpr int MIN_SAMPLE_FREQ = 8000;
  static constexpr int MAX_SAMPLE_FREQ = 384000;
  // Hidden parameters after the keyboard-morph part's five.
  static constexpr int HP_SPECTRUM_INPUT = 5;
  static constexpr int HP_SPECTRUM_OUTPUT = 6;
  using FftMgr = FftDataMgr<4096>;

  // Global parameter indices (the bands and the feedback line follow).
  enum GlobalParam {
    Param_TEMPO = 0,
    Param_BYPASS,
    Param_DRY_WET,
    Param_MASTER_VOL,
    Param_INPUT_TRIM,
    Param_STEREO_LINK,
    Param_TONE_FREQ,
    Param_TONE_COLOR,
    Param_DISTO_AMOUNT,
    Param_RESERVED_0,
    Param_SPLIT_0 = 13,
    Param_SPLIT_1,
    Param_SPLIT_2,
    Param_FBK_BASE = 16,   // 4 per band
    Param_BAND_BASE = 32,  // 17 per band
    Param_BAND_STRIDE = 17
  };

  GrindaceDsp();
  ~GrindaceDsp() override;
  GrindaceDsp(const GrindaceDsp&) = delete;
  GrindaceDsp& operator=(const GrindaceDsp&) = delete;

  // basic::SerializableInterface: the host state image (program code).
  int read_from_memory(const std::uint8_t* data, std::int64_t nbr_bytes) override;
  int write_to_memory(std::uint8_t* data) const override;
  std::int64_t get_object_size() const override;

  // rezi::DspInterface
  // 0, or the first failing step's code (-1 without the factory bank); a failed init is undone
  // at once and the instance renders silence until an init succeeds.
  int init() override;
  void set_default_state() override;
  void restore() override;
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int /*pin*/) const override { return _input_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int /*pin*/) const override { return _output_pin; }
  int get_min_sample_freq() const override { return MIN_SAMPLE_FREQ; }
  int get_max_sample_freq() const override { return MAX_SAMPLE_FREQ; }
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // Throws std::out_of_range for an index outside 0 .. 99 or not registered.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override;
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int /*index*/, float /*value*/) override {}
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) override;
  // A bank of 12 programs that fit the reserved room becomes the bank a save writes until the
  // audio thread takes it; any other is dropped there and ignored here.
  void bank_handed_over(const rezi::BankManager& bank) override;
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  // A tempo of 0 or less, NaN or infinity keeps the tempo as it is.
  void set_tempo(float bpm) override;
  rezi::HostDspInterface* get_host() const override { return _host; }
  // The bridge is owned from here on: the destructor deletes it.
  void set_host(rezi::HostDspInterface& host) override;
  rezi::GuiInterface* get_gui() const override { return _gui; }
  void set_gui(rezi::GuiInterface& gui) override { _gui = &gui; }
  // Throws std::bad_cast unless bkg is a rezi::BkgContainer.
  void do_set_bkg(rezi::BkgInterface& bkg) override;
  rezi::BkgInterface* do_get_bkg() const override;
  basic::SerializableInterface* do_get_serializer() const override;
  rezi::BankConverterInterface* do_get_converter() const override;
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_get_program_parameters(rezi::ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }
  // The program's extra block of version 0: false, writing nothing, below 48 extra bytes.
  bool write_chunk_v0(rezi::ProgramSlot& prog) const;
  // Set the parameters from a program converted in a copy (all of them, or only the morphable
  // ones); parameters whose value does not change are not touched. Throw std::runtime_error,
  // changing nothing, when the converter refuses the program.
  void apply_program_full(const rezi::ProgramSlot& prog);
  void apply_program_morphable_only(const rezi::ProgramSlot& prog);
  void do_process_replacing(float** out, const float** in, long nbr_spl, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_spl, bool flag) override;

  // rezi::MidiReceiverInterface: queued for the coming block.
  void do_set_time_stamp(long t) override { _midi_sync.do_set_time_stamp(t); }
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;
  int do_send_midi_pitch_bend(int chn, float bend) override;
  int do_send_midi_program_change(int chn, long program) override;
  int do_send_midi_cc(int chn, int ctrl, int val) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;

  // The effect's own services.
  TessMidiMgr* use_morph_mgr() const { return _tess_mgr; }
  rezi::BankManager& use_bank() { return _bank; }
  const rezi::BankManager& use_bank() const { return _bank; }
  // 0, -1 when the bundle has no factory bank, or the loader's code.
  int load_default_bank();
  bool is_initialised() const { return _init_flag; }
  // Called by the band modules.
  void notify_band_vol(float vol, int band) { _fbk_line.notify_band_vol(vol, band); }

  // Measurement and display, from the editor. A band outside 0 .. 3 gives null.
  void enable_rms(bool flag);
  LevelDetector* use_rms_input() { return &_rms_input; }
  LevelDetector* use_rms_output() { return &_rms_output; }
  LevelDetector* use_rms_band_level(long band);
  LevelDetector* use_rms_band_dynamic(long band);
  LevelDetector* use_rms_band_limiter(long band);
  void enable_fft_analysis_input(bool flag) {
    _fft_input.set_enabled(flag);
    set_meter(METER_FFT_IN, flag);
  }
  void enable_fft_analysis_output(bool flag) {
    _fft_output.set_enabled(flag);
    set_meter(METER_FFT_OUT, flag);
  }
  bool is_enabled_fft_analysis_input() const { return _fft_input.is_enabled(); }
  bool is_enabled_fft_analysis_output() const { return _fft_output.is_enabled(); }
  FftDataMgrInterface* use_fft_mgr_input() { return &_fft_input; }
  FftDataMgrInterface* use_fft_mgr_output() { return &_fft_output; }
  void notify_oversampling(bool flag);
  bool get_oversampling_flag() const { return _ovrspl_req.load(std::memory_order_relaxed); }
  void enable_output_clipping_detection(bool flag);
  bool is_output_clipping();
  void scan_output_clipping(const float* buf_ptr, long nbr_spl);

  // For the tests and the editor: what the audio thread applied last.
  int get_nbr_active_bands() const { return _nbr_active_bands; }
  bool is_band_audible(int band) const { return _audible[band]; }
  float get_split_freq(int index) const { return _splitter.get_split_freq(index); }
  float get_sample_freq() const { return _sample_freq; }
  const BandModule& use_band(int band) const { return _band_arr[band]; }
  // Work buffer index as the last sub-block left it (2 + 2 b and 3 + 2 b: band b's).
  const float* get_work_buf(int index) const { return &(*_buf)[index][0]; }
  // Sub-blocks run since construction and the length of the last one.
  long get_nbr_sub_blocks() const { return _nbr_sub_blocks; }
  long get_last_sub_block_len() const { return _last_sub_block_len; }
  // Tests: every sub-block's tick takes each part's own tests, as with a flag raised, and updates
  // every feedback tap, so that a render compares the road of one test at rest against it.
  void keep_ticks_whole() {
    _tick_always = _tick_work = true;
    _fbk_line.keep_taps_whole();
  }

private:
  // Program code: the keyboard-morph manager and the bank converter.
  void allocate_objects();
  void deallocate_objects();
  int init_morph_mgr();
  void restore_morph_mgr();
  rezi::TessAlgoMgrMultiInterface* use_morph_algo_mgr() const;

  int init_steps();
  void undo_init();
  void update_can_tempo();
  void update_child_sample_freq();

  // Render path.
  void process_block(float** out, const float** in, long nbr_spl, bool mix);
  // second: the host's answer for the second channels (HostDspInterface::get_second_channels).
  void process_block_synced(float** out, const float** in, long start, long len, bool mix, unsigned second);
  void process_block_synced_bypass(float** out, const float** in, long len, bool mix, unsigned second);
  void process_core_stereo(float** out, const float* const* in, long len, bool mix);
  void process_core_mono(float* out, const float* in, long len, bool mix);
  // The bands on the chain's input in work buffers 0 and 1.
  void process_bands_stereo(long len, bool rms);
  // The bands' sum as well (process_core_stereo's for the other cases).
  void process_quad_stereo(long len);
  // The bands' sum as well, as process_quad_stereo's.
  void process_triple_stereo(long len, bool rms);
  // rms: the meters are on (_meters, as the sub-block read it).
  void process_output_stereo(float** out, const float* const* wet, const float* const* dry, long len, bool mix,
                             bool rms);
  void process_output_mono(float* out, const float* wet, const float* dry, long len, bool mix, bool rms);
  void sync_clear_buffers();
  static void add_denormal(float* buf_ptr, long nbr_spl);
  static void add_denormal_2(float* a_ptr, float* b_ptr, long nbr_spl);
  void check_finite(float* const* wet, int nbr_chn, long len);
  float* buf(int index) { return &(*_buf)[index][0]; }

  // Parameter application.
  void tick(long len);
  // tick's part for the parts' changes, out of line: a tick at rest tests one flag and one word.
  [[gnu::noinline]] void tick_changes(long len);
  // tick's part for the global parameters and the split glides, out of line: a tick at rest
  // costs no call and none of its tests.
  [[gnu::noinline]] void tick_globals(long len);
  void update_band_splitters();
  void update_solo_flag();
  void update_tone_filter();

  std::string _program_name;
  rezi::HostDspInterface* _host = nullptr;
  rezi::GuiInterface* _gui = nullptr;
  rezi::PinProperty _input_pin{2};
  rezi::PinProperty _output_pin{2};
  rezi::MidiReceiverAsync2Sync<64> _midi_sync;
  rezi::BankManager _bank{NBR_PROG};
  TessMidiMgr* _tess_mgr = nullptr;
  // Kept by the manager: its current algorithm has a tick (false without a manager).
  bool _tess_ticks = false;
  rezi::BkgContainer* _bkg = nullptr;
  GrindaceBankConverter* _converter = nullptr;

  rezi::ParamTempo* _tempo_ptr = nullptr;
  ParamBypassFlag* _bypass_ptr = nullptr;
  ParamDryWet* _drywet_ptr = nullptr;
  ParamMasterVol* _master_ptr = nullptr;
  ParamInputTrim* _trim_ptr = nullptr;
  ParamDynLinkFlag* _link_ptr = nullptr;
  ParamToneFrq* _tone_freq_ptr = nullptr;
  ParamToneColor* _tone_color_ptr = nullptr;
  ParamDistoAmount* _disto_amount_ptr = nullptr;
  rezi::ParamReserved* _reserved_arr[4] = {};
  ParamBandSplitFrq* _split_arr[3] = {};
  dsp::ParamInertia _split_smooth_arr[3];
  // Each split's frequency as update_band_splitters last worked it out, and the smoother's value
  // it came from (NaN: none yet).
  double _split_pow_at[3] = {NAN, NAN, NAN};
  float _split_pow_freq[3] = {};
  dsp::ParamInertia _dry_smooth;

  rezi::NotificationFlag _flag_tempo{true};
  // Raised with every flag tick_changes reads (_flag_globals, _flag_bands, the feedback line's),
  // so that a sub-block with no change and no work left (_tick_work false) tests it alone.
  rezi::NotificationFlag _flag_tick{true};
  bool _tick_work = true;
  bool _tick_always = false;  // tests: every tick takes the whole road
  // The six flags tick_globals reads each raise _flag_globals as well, so that a sub-block
  // with no global change tests one flag for them.
  rezi::NotificationFlagCascade _flag_globals{true};
  rezi::NotificationFlagCascade _flag_link{true};
  rezi::NotificationFlagCascade _flag_split{true};
  rezi::NotificationFlagCascade _flag_tone{true};
  rezi::NotificationFlagCascade _flag_master{true};
  rezi::NotificationFlagCascade _flag_disto{true};
  rezi::NotificationFlagCascade _flag_level{true};
  rezi::NotificationFlag _flag_reserved{true};

  WorkBufArray* _buf = nullptr;  // 64-byte aligned, owned
  FeedbackLine2 _fbk_line;
  BandModule _band_arr[NBR_BANDS];
  // Raised by every change a band's tick takes (BandModule::set_tick_note); with it down and no
  // band's work left from the last tick (_bands_busy false), the four ticks are skipped.
  rezi::NotificationFlagCascade _flag_bands{true};
  bool _bands_busy = true;

  std::atomic<bool> _clear_req{false};
  bool _non_finite_flag = false;  // audio thread: the last sub-block's wet sum was not finite
  std::atomic<bool> _clip_enable{false};
  std::atomic<bool> _clip_seen{false};
  std::atomic<bool> _clip_read{false};
  // What the editor reads: the meters and the input and output spectra, a bit each, so that a
  // sub-block reads one word for the three. Each writer sets or clears its own bit alone.
  enum : unsigned { METER_RMS = 1, METER_FFT_IN = 2, METER_FFT_OUT = 4 };
  std::atomic<unsigned> _meters{0};
  void set_meter(unsigned bit, bool flag) {
    if (flag) {
      _meters.fetch_or(bit, std::memory_order_relaxed);
    } else {
      _meters.fetch_and(~bit, std::memory_order_relaxed);
    }
  }
  float _sample_freq = 44100;
  int _nbr_active_bands = 1;
  dsp::Shelf _dc_arr[2];
  DistoInputModule _input_module;
  BandSplitter _splitter;
  ToneFilter _tone_filter;
  dsp::LimiterRms1p _limiter;
  LevelDetector _rms_input;
  LevelDetector _rms_output;
  FftMgr _fft_input;
  FftMgr _fft_output;
  bool _ovrspl = false;
  std::atomic<bool> _ovrspl_req{false};
  bool _stereo_link = false;
  bool _bypass = false;
  float _inv_master_vol = 1.0f;
  float _trim = 1.0f;
  float _inv_trim = 1.0f;
  bool _audible[NBR_BANDS] = {false, false, false, false};
  // A band's Solo or Mute read again or the number of bands changed since _audible was made.
  bool _audible_stale = true;

  // The bank (program code). _bank is the audio thread's: the keyboard morph reads it, and
  // banks reach it only through the host's buffer (update_bank), copied into its reserved room.
  // _bank_main is the bank the main thread handed over last (a restore's, the editor's, the
  // host's), saved until the audio thread has taken it. A save copies _bank while the audio
  // thread holds off its next take: the two flags keep them apart, and the audio thread never
  // waits: a bank it takes from the buffer meanwhile waits in _bank_next (same room) and goes
  // live at a later block.
  void apply_program(const rezi::ProgramSlot& prog, bool morphable_only, const char* what);
  void copy_bank_for_save(rezi::BankManager& bank) const;
  // Inline: with no bank waiting, one test and no call.
  void apply_next_bank() {
    if (_bank_next_flag) apply_next_bank_waiting();
  }
  void apply_next_bank_waiting();
  rezi::BankManager _bank_main{NBR_PROG};
  rezi::BankManager _bank_next{NBR_PROG};  // audio thread
  bool _bank_next_flag = false;            // audio thread
  std::uint64_t _bank_next_epoch = 0;      // audio thread
  std::atomic<std::uint64_t> _handed_epoch{0};  // main thread writes: last restore handed over
  std::atomic<std::uint64_t> _live_epoch{0};    // audio thread writes: restore seen by its take
  mutable std::atomic<bool> _bank_reading_flag{false};
  std::atomic<bool> _bank_taking_flag{false};

  bool _init_flag = false;
  bool _bkg_parts_pushed = false;
  long _nbr_sub_blocks = 0;
  long _last_sub_block_len = 0;
};
