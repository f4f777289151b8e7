#pragma once
// The four-band distortion's DSP object. The stereo input is averaged to mono, the output fed
// back through the feedback line is subtracted, the signal is split into one to four bands
// that each compress or expand and distort (optionally at four times the rate), the bands are
// summed, decimated, freed from DC and shaped by the eighth-order tone filter. The output is
// mono, or with stereo boost the signal against its inverted, delayed copy.
//
// Each host call is cut into sub-blocks of at most 256 frames, shorter while the feedback is on
// (at most the feedback delay); pending parameter changes are taken once per host call.
//
// Threads: processing on the audio thread; init, default state, rates, programs and the meter
// calls on the main thread. Parameter changes only raise flags; clear_buffers only asks for the
// clearing, which the next block performs. The band levels, the band activity, the clipping
// latch and its read mark cross the threads as atomics.

#include <atomic>
#include <memory>
#include <string>

#include "clawmere/ClawmereParams.h"
#include "clawmere/FeedbackLine.h"
#include "clawmere/FreqBand.h"
#include "clawmere/SplitChain.h"
#include "dsp/BiquadChainPair.h"
#include "dsp/BiquadS.h"
#include "dsp/Downsampler2x.h"
#include "dsp/Filter2p.h"
#include "dsp/Shelf.h"
#include "rezi/ParamTone.h"
#include "rezi/HostDspInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/NotificationFlag.h"
#include "rezi/PinProperty.h"
#include "rezi/PluginInternal.h"
#include "rezi/SettingMgr.h"

class ClawmereDsp : public virtual rezi::MidiReceiverInterface,
                    public rezi::NotifiedInterface,
                    public rezi::NotifierInterface,
                    public virtual rezi::PluginInternal,
                    public rezi::SettingDspMixin,
                    public virtual rezi::DspInterface {
public:
  enum {
    NBR_BANDS = 4,
    NBR_SPLITS = NBR_BANDS - 1,
    MAX_BLOCK_LEN = FeedbackLine::MAX_BLOCK_LEN,
    OVERSAMPLING = 4,
    NBR_PARAM = 12 + NBR_BANDS * FreqBand::NBR_PARAM
  };
  enum {
    PARAM_STEREO_BOOST = 0,
    PARAM_OVERSAMPLING = 1,
    PARAM_TONE_FREQ = 2,
    PARAM_TONE_SHAPE = 3,
    PARAM_STEREO_PHASE = 4,
    PARAM_FDBK_AMNT = 5,
    PARAM_FDBK_FREQ = 6,
    PARAM_MASTER_VOL = 7,
    PARAM_RESERVED = 8,
    PARAM_SPLIT_0 = 9,
    PARAM_BAND_0 = 12
  };
  static constexpr float BAND_ENABLE_LIMIT = 20000;

  ClawmereDsp();
  ~ClawmereDsp() override = default;
  ClawmereDsp(const ClawmereDsp&) = delete;
  ClawmereDsp& operator=(const ClawmereDsp&) = delete;

  void notify(rezi::NotifierInterface& source) override;
  int init() override;
  void set_default_state() override;
  void restore() override;
  int get_nbr_in_pin() const override { return 1; }
  const rezi::PinProperty& get_input_pin_prop(int /*pin*/) const override { return _in_pin; }
  int get_nbr_out_pin() const override { return 1; }
  const rezi::PinProperty& get_output_pin_prop(int /*pin*/) const override { return _out_pin; }
  int get_min_sample_freq() const override { return 8000; }
  int get_max_sample_freq() const override { return 384000; }
  void set_sample_freq(float fs) override;
  int get_nbr_param() const override { return NBR_PARAM; }
  // An index outside 0..39 throws std::out_of_range.
  rezi::NormalizedParamInterface& get_param_ref(int index) const override;
  void set_program_name(const std::string& name) override { _program_name = name; }
  std::string get_program_name() const override { return _program_name; }
  void send_scalar_msg(int /*index*/, float /*value*/) override {}
  void update_bank(basic::LockFreeBuffer<rezi::BankManager>& /*buffer*/) override {}
  double get_property(const char* name) const override;
  std::string get_string_property(const char* name) const override;
  void clear_buffers() override;
  void set_tempo(float /*bpm*/) override {}
  bool reads_tempo_within(long /*nbr_frames*/) const override { return false; }
  rezi::HostDspInterface* get_host() const override { return _host_ptr; }
  // The DSP object owns the host bridge it is given, as the format adapters expect, and keeps
  // it until its parts are gone.
  void set_host(rezi::HostDspInterface& host) override {
    if (_host_owner.get() != &host) _host_owner.reset(&host);
    _host_ptr = &host;
  }
  rezi::GuiInterface* get_gui() const override { return _gui_ptr; }
  void set_gui(rezi::GuiInterface& gui) override { _gui_ptr = &gui; }
  void do_set_bkg(rezi::BkgInterface& /*bkg*/) override {}
  rezi::BkgInterface* do_get_bkg() const override { return nullptr; }
  basic::SerializableInterface* do_get_serializer() const override { return nullptr; }
  rezi::BankConverterInterface* do_get_converter() const override { return nullptr; }
  // Only the values the slot holds; NaN skipped, others clamped to 0..1; equal values cause
  // nothing.
  void do_set_program(const rezi::ProgramSlot& prog) override;
  void do_get_program(rezi::ProgramSlot& prog) override;
  void do_get_program_parameters(rezi::ProgramSlot& /*prog*/) override {}
  void do_process_replacing(float** out, const float** in, long nbr_spl, bool flag) override;
  void do_process_mix(float** out, const float** in, long nbr_spl, bool flag) override;

  // Meters, for the editor (main thread).
  void enable_rms(bool flag) { _rms_enabled.store(flag, std::memory_order_relaxed); }
  // The band's level while it plays, else 0; a band outside 0..3 reads 0.
  float get_rms_val(int band) const;
  void enable_output_clipping_detection(bool flag);
  // The latch, marked as read in the same exchange.
  bool is_output_clipping();

  // Audio thread: the solo rule over the bands in use.
  void update_solo_flag();

  // For the tests.
  int get_band_count() const { return _band_count; }
  bool is_tone_filter_active() const { return _tone_active; }
  bool is_band_active(int band) const { return _band_active[band].load(std::memory_order_relaxed); }
  const FeedbackLine& use_feedback_line() const { return _fdbk_line; }
  const FreqBand& use_band(int band) const { return _band_arr[band]; }
  long get_nbr_sub_blocks() const { return _nbr_sub_blocks; }
  // For the tests: off, the splits' memories go back to their filters after every block, as
  // the split ran before it kept them.
  void set_outer_splits_kept(bool flag) { _outer_splits_kept = flag; }
  // For the tests: off, the tone chain's memories go back to the sections after every block,
  // as the sections ran before the chain kept them.
  void set_tone_chain_kept(bool flag) { _tone_chain_kept = flag; }
  // For the tests: off, the gain stages' lanes look at each band and its serial at every block,
  // as they did before the bands moved the count on.
  void set_band_serial_used(bool flag) {
    _compress_settings.sink = flag ? &_band_serial : nullptr;
    _compress_settings.steady = false;  // the next call looks again
  }
  // For the tests: off, the gain stages' lanes hand the detectors' levels back to the bands
  // after every block, as they did before they kept them.
  void set_band_levels_kept(bool flag) {
    FreqBand::put_back_levels(_compress_settings);
    _compress_settings.keep_levels = flag;
  }

private:
  enum { CLIP_LATCH = 1, CLIP_READ = 2, CLIP_DETECT = 4 };

  void process_block(float** out, const float** in, long nbr_spl, bool mix_flag);
  // one_sub_block: the call's only sub-block (process_block's inline form), else one of
  // run_sub_blocks' loop.
  void run_sub_block(float** out, const float** in, long t, long n, bool mix_flag, bool stereo_in, bool stereo_out,
                     bool meter, bool one_sub_block);
  // The call's sub-blocks in turn, out of line: process_block's form for a call longer than one.
  void run_sub_blocks(float** out, const float** in, long nbr_spl, bool mix_flag, bool stereo_in, bool stereo_out,
                      bool meter);
  // What _any_pending stands for: a clearing, the settings' and the parts' changes, then the
  // clearing after a non-finite sub-block and the line's use taken up or left (a call of
  // nbr_spl frames).
  void tick(long nbr_spl);
  // The sub-block was not finite: the next one starts from clear state.
  void mark_non_finite();
  void update_param();
  void update_line_flags();
  void sync_clear_buffers();
  // The output in band 0's buffer; a call of one sub-block of 9 to SHORT_RUN_MAX frames looked
  // at out of line.
  void check_finite(long nbr_spl, bool one_sub_block);
  // Whether the first COUNT bands hold a non-finite sample in 9 to SHORT_RUN_MAX frames.
  template <int COUNT>
  bool bands_non_finite_run(long nbr_spl) const;
  // The output of 9 to SHORT_RUN_MAX frames in band 0's buffer copied to o0 and o1 and looked
  // at in one pass, all three cleared on a non-finite sample.
  void copy_output_run(float* o0, float* o1, long nbr_spl);
  void update_tone_filter();
  void collect_tone_chain(dsp::Biquad* f[4][2]);
  void put_back_tone_chain();
  // The tone chain live, its memories taken from the sections.
  void take_tone_chain();
  void update_band_splitters();
  enum { MID_CHAIN = 0, OUTER_CHAIN = 1, LOW_CHAIN = 2, NBR_CHAINS = 3 };
  // The filters of chain c, and its number of lanes.
  int collect_split_chain(int c, dsp::Biquad* f[2][2]);
  // The chains of the band count on nbr_spl > 0 samples of src into the bands' buffers, each
  // split's low-pass into the band below it, the input less it into the band above, made live
  // first where they are not (for two bands and more).
  void run_splits(const float* src, long nbr_spl);
  // The chains of the band count live, their memories taken from the filters where they are not.
  void make_splits_live();
  void put_back_split_chains();
  void split_bands(const float* src, long nbr_spl, bool one_sub_block);
  template <bool QUADS_ONLY>
  void mix_bands(long len);
  template <int COUNT>
  void settle_bands_inline(long nbr_spl, bool one_sub_block);
  // check_finite's clearing of the first count bands, after settle_bands_inline's look.
  void clear_bands(int count, long nbr_spl);
  template <int COUNT>
  void settle_bands(long nbr_spl);
  // The active bands over nbr_spl base-rate samples (len after upsampling), the others silent.
  void process_bands(long nbr_spl, long len, bool meter);
  // The silent bands' buffers cleared over len samples.
  void clear_silent_bands(long len);
  void decimate(long nbr_spl);
  void scan_output_clipping(const float* buf, long nbr_spl);
  void set_default(rezi::NormalizedParamInterface* param, double val);

  std::unique_ptr<rezi::HostDspInterface> _host_owner;  // first: the parts go before it
  std::string _program_name = "Clawmere default";
  rezi::HostDspInterface* _host_ptr = nullptr;
  rezi::GuiInterface* _gui_ptr = nullptr;
  rezi::PinProperty _in_pin{2};
  rezi::PinProperty _out_pin{2};
  FeedbackLine _fdbk_line;
  FreqBand _band_arr[NBR_BANDS];
  // The gain stages' settings as lanes, from the last sub-block that ran them side by side
  // (with the detectors' levels, which the bands lend them from call to call), and the count
  // that the bands move on with their settings, and process_bands with the bands it hands
  // (audio thread, and the set-up).
  FreqBand::CompressLanesSettings _compress_settings;
  std::uint32_t _band_serial = 0;
  alignas(16) float _mono_buf[MAX_BLOCK_LEN] = {};
  alignas(16) float _band_buf[NBR_BANDS][MAX_BLOCK_LEN * OVERSAMPLING] = {};
  alignas(16) float _fdbk_buf[MAX_BLOCK_LEN] = {};
  // Raised after _update_pending and _clear_pending, and by the feedback line and the bands
  // after their own flags: a call looks at any of them only then, in one test.
  std::atomic<bool> _any_pending{true};
  std::atomic<bool> _update_pending{false};
  std::atomic<bool> _clear_pending{false};
  bool _non_finite_flag = false;  // audio thread: the last sub-block's bands were not finite
  bool _tone_active = false;
  std::atomic<bool> _splitters_dirty{true};
  std::atomic<bool> _tone_dirty{true};
  std::atomic<bool> _master_vol_dirty{true};
  std::atomic<bool> _rms_enabled{false};
  // CLIP_LATCH | CLIP_READ | CLIP_DETECT (the detection on), in one word: a call with the
  // detection off and the latch unread looks at it once.
  std::atomic<int> _clip_state{0};
  float _sample_freq = 44100;
  int _band_count = 1;
  // The feedback on, and the feedback line to be written (the feedback or the stereo boost
  // reads it), from the settings: they change only at a tick.
  bool _fdbk_on = false;
  bool _line_wanted = false;
  bool _line_used = false;  // the feedback line written from the call's first sub-block on (tick)
  double _split_applied[NBR_SPLITS] = {};  // the sorted frequencies of the active splits
  dsp::Shelf _dc_blocker;
  dsp::Filter2p _splitter[NBR_SPLITS][2];
  // The chains: split 1's low-pass, for three and four bands, the low-passes of splits 0 and 2
  // side by side, for four, and split 0's, for two and three. While a chain is live it holds
  // the memories (the filters' own are stale); the band count changes only in
  // update_band_splitters, which hands them back first.
  SplitChain _split_chain[NBR_CHAINS];
  bool _split_chain_live[NBR_CHAINS] = {};
  bool _splits_live = false;  // every chain of the band count live
  bool _outer_splits_kept = true;
  dsp::Downsampler2x<3> _decim_1;
  dsp::Downsampler2x<8> _decim_2;
  dsp::BiquadS _tone_arr[4];
  // The tone sections as one chain of four stages beside an idle lane. While it is live it
  // holds the memories (the sections' own are stale); update_tone_filter hands them back first.
  dsp::BiquadChainPair<4, 0> _tone_chain;
  bool _tone_chain_live = false;
  dsp::Biquad _tone_idle_lane[4];
  bool _tone_chain_kept = true;
  bool _oversampling = false;
  bool _stereo_boost = false;
  std::atomic<bool> _band_active[NBR_BANDS] = {};
  // Audio thread: the bands in use that play, in band order, and the buffers of those that are
  // silent, gathered again at the first block after the solo rule ran.
  bool _band_lists_stale = true;
  int _nbr_active = 0;
  int _nbr_silent = 0;
  FreqBand* _active_band[NBR_BANDS] = {};
  float* _active_buf[NBR_BANDS] = {};
  float* _silent_buf[NBR_BANDS] = {};
  ParamStereoBoostingFlag* _p_boost = nullptr;
  ParamOverSamplingFlag* _p_os = nullptr;
  ParamToneFrq* _p_tone_frq = nullptr;
  ParamToneColor* _p_tone_shape = nullptr;
  ParamStereoAmount* _p_phase = nullptr;
  ParamMasterVol* _p_master = nullptr;
  rezi::ParamReserved* _p_reserved = nullptr;
  ParamBandSplitFrq* _p_split[NBR_SPLITS] = {};
  long _nbr_sub_blocks = 0;
};
