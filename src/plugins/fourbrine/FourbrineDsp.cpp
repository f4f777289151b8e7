/*
 * Runs the plug-in's audio. A host block is split into sub-blocks whose lengths the MIDI scheduler
 * gives; a sub-block takes parameter changes in tick, then goes through the input copy, four bands
 * of delay, filter and distortion, the level sum, the modulation, the master volume and the copy
 * to the host. Parameters reach the render through change flags, and a new routing waits for a
 * fade to silence and for delay rings, which are not made inside the render. init fills the
 * parameter pointers that the render reads, and restore sets them back to null.
 */
#include "fourbrine/FourbrineDsp.h"

#include <algorithm>
#include <cmath>

#include <xmmintrin.h>

#include "dsp/BasicMixing.h"
#include "dsp/CopyFloats.h"
#include "fb_lib/ParamBandFlags.h"
#include "fb_lib/ParamLink.h"
#include "fourbrine/CpuOpt.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/HostDspInterface.h"
#include "rezi/LfoParamBase.h"
#include "rezi/ParamTempo.h"
#include "rezi/ProgramSlot.h"
#include "zolt/zdbg/Log.h"

namespace fourbrine {

namespace {

constexpr float master_ramp_inv = 1.0f / float(FourbrineDsp::MASTER_RAMP_LEN);

// Keeps denormal numbers out of the recursive filters downstream.
void add_denormal_guard(float* buf_ptr, long nbr_spl) {
  // The two offsets have opposite signs and land on the first and the middle sample: for 8
  // samples, on 0 and 4. A count of 0 still writes sample 0, so the buffer must hold at least one.
  buf_ptr[0] += 5e-10f;
  buf_ptr[static_cast<unsigned long>(nbr_spl) / 2] -= 1e-10f;  // a count is never negative
}

// dsp::copy_floats_2<16> for the output: a span of 8 frames (a host's block of 8) in straight
// steps, without the short loops' counting.
[[gnu::always_inline]] inline void copy_out(float* const dst[2], const float* const src[2], int nbr_chn, long n) {
  if (n != 8) {
    dsp::copy_floats_2<16>(dst, src, nbr_chn, n);
    return;
  }
  // With one channel the second pair of pointers repeats the first, so the loop needs no branch
  // and writes the same samples twice.
  float* const d1 = (nbr_chn > 1) ? dst[1] : dst[0];
  const float* const s1 = (nbr_chn > 1) ? src[1] : src[0];
  for (int i = 0; i < 8; i += 4) {
    _mm_storeu_ps(dst[0] + i, _mm_loadu_ps(src[0] + i));
    _mm_storeu_ps(d1 + i, _mm_loadu_ps(s1 + i));
  }
}

}  // namespace

const char* const FourbrineDsp::_pin_label_0_arr[1] = {"Main"};

FourbrineDsp::FourbrineDsp() {
  CpuOpt::setup();
  // The stages are given this table of row pointers in init, so it has to be filled by then.
  for (int i = 0; i < BufMgr::NBR_BUFS; ++i) _buf_ptr_arr[size_t(i)] = _work._data[i];
  // Each of the four flags also raises _flag_param, which lets tick find out with a single look
  // that nothing has changed.
  for (rezi::NotificationFlagCascade* f : {&_flag_time, &_flag_master, &_flag_mute, &_flag_cnx}) {
    f->set_notified(&_flag_param);
  }
  rezi::EffectDspTools::name_stereo_pins(_in_pin, _out_pin, _pin_label_0_arr[0]);
}

// The host object is owned here: set_host deletes the one it replaces and the destructor the last
// one.
FourbrineDsp::~FourbrineDsp() { delete _host_ptr; }

void FourbrineDsp::set_host(rezi::HostDspInterface& host) {
  // Setting the same host again must not delete it, as the pointer stays in use.
  if (_host_ptr != &host) delete _host_ptr;
  _host_ptr = &host;
}

// Life -----------------------------------------------------------------------------------------

int FourbrineDsp::init() {
  // Comes before the parameters are made, because the tempo parameter takes this unit.
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  if (_host_ptr != nullptr) _host_ptr->init();
  _buf_mgr.init_data();

  rezi::ParamTempo* tempo = nullptr;
  fb_lib::ParamMasterVol* master = nullptr;
  fb_lib::ParamSerialFlagGlobal* s_12_34 = nullptr;
  fb_lib::ParamSerialFlag12* s_1_2 = nullptr;
  fb_lib::ParamSerialFlag34* s_3_4 = nullptr;
  fb_lib::ParamStereoModeFlag* mode = nullptr;
  register_param(make_param(&tempo, 120.0, 0, get_time_unit()), -1);  // printed "%.2f", its default form
  register_param(make_param(&master, 1.0, 0), -1);
  register_param(make_param(&s_12_34, 0.0, 0), -1);
  register_param(make_param(&s_1_2, 0.0, 0), -1);
  register_param(make_param(&s_3_4, 0.0, 0), -1);
  register_param(make_param(&mode, 1.0, 0), -1);
  _tempo_ptr = tempo;
  _master_ptr = master;
  _serial_ptr_arr = {s_12_34, s_1_2, s_3_4};
  _process_mode_ptr = mode;
  tempo->set_notified(&_flag_time);
  static_cast<rezi::NormalizedParamInterface*>(master)->set_notified(&_flag_master);
  // The three serial switches and the process mode share one relay, since together they make up
  // the routing that read_routing returns.
  for (rezi::NormalizedParamInterface* p : _serial_ptr_arr) p->set_notified(&_routing_relay);
  mode->set_notified(&_routing_relay);

  // The two channel containers belong to the modulation stage, but the levels, delays, filters and
  // distortions bind to them too, so they are taken out before any of these is set up.
  rezi::ModChannelContainer<ModulationStage::NBR_BLOCKS>& ef_chn = _mod_stage.use_ef_channels();
  rezi::ModChannelContainer<ModulationStage::NBR_BLOCKS>& event_chn = _mod_stage.use_event_channels();
  for (int b = 0; b < NBR_BANDS; ++b) {
    fb_lib::ParamVoiceActivityFlag* power = nullptr;
    register_param(make_param(&power, 0.0, 0, b), -1);
    power->set_notified(&_flag_mute);
    _power_ptr_arr[size_t(b)] = power;
    _level_arr[size_t(b)].init(*this, b, ef_chn, event_chn);
    _level_arr[size_t(b)].join_rest(_level_rest);
  }
  _midi_filters.init();
  float* const* bufs = _buf_ptr_arr.data();
  _mod_stage.init(*this, _buf_mgr, bufs);
  _delay_stage.init(*this, _buf_mgr, bufs, ef_chn, event_chn);
  // Needs _process_mode_ptr to be set by now: without it routing_slots answers 1, whatever the
  // switches say.
  make_rings(RingsAt::CHANGE);
  _filter_stage.init(*this, _buf_mgr, bufs, ef_chn, event_chn, _freq_unit);
  _disto_stage.init(*this, _buf_mgr, bufs, ef_chn, event_chn);
  // Modulated parameters enter the map through register_fourb_param while the levels and stages
  // are set up, so its size is read after the last of them; read earlier, it would reserve too few
  // destinations.
  const int nbr_dest = int(_fourb_param_map.size());
  _midi_filters.reserve_nbr_dest(nbr_dest);
  _mod_stage.reserve_nbr_dest(nbr_dest);
  update_can_tempo();

  rezi::EffectDspTools::bind_midi(_host_ptr, SCALAR_LFO_BASE, get_nbr_lfo());

  init_detection();
  // This raises a request and clears nothing yet; the first process_block does the clearing.
  clear_buffers();
  _clip_detector.activate_detection(false);
  activate_signal_detection(false);
  // The filters join the scheduler after their own init, so a note passed on finds the filter
  // pointers set.
  _midi_sched.register_receiver(_midi_filters);
  if (_host_ptr != nullptr) _host_ptr->start_bkg_thread();
  return init_settings();
}

void FourbrineDsp::set_default_state() {
  _tempo_ptr->set_val(120.0);
  static_cast<rezi::NormalizedParamInterface*>(_master_ptr)->set_val(1.0);
  for (rezi::NormalizedParamInterface* p : _serial_ptr_arr) p->set_val(0.0);
  _process_mode_ptr->set_val(1.0);
  for (int b = 0; b < NBR_BANDS; ++b) {
    _power_ptr_arr[size_t(b)]->set_val(0.0);
    _level_arr[size_t(b)].set_default_state();
  }
  clear_buffers();
  _mod_stage.set_default_state();
  _delay_stage.set_default_state();
  _filter_stage.set_default_state();
  _disto_stage.set_default_state();
}

// Takes init apart: the scheduler drops its receivers first, so no note is passed on meanwhile,
// the stages and levels follow before the parameter map is emptied, and the pointers set by init
// go null last. After this routing_slots answers 1, but read_routing, update_param and the render
// must not run before the next init.
void FourbrineDsp::restore() {
  _midi_sched.clear_receivers();
  _mod_stage.restore();
  _delay_stage.restore();
  _filter_stage.restore();
  _disto_stage.restore();
  for (StereoLevelUnit& u : _level_arr) u.restore();
  _fourb_param_map.clear();
  restore_settings();
  restore_plugin_internal();
  _tempo_ptr = nullptr;
  _master_ptr = nullptr;
  _serial_ptr_arr.fill(nullptr);
  _process_mode_ptr = nullptr;
  _power_ptr_arr.fill(nullptr);
}

void FourbrineDsp::set_sample_freq(float fs) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  // A rate of 8000 Hz is refused and the former one stays in force everywhere.
  if (!(fs >= TapDelayStage::MIN_SAMPLE_FREQ && fs <= TapDelayStage::MAX_SAMPLE_FREQ)) {
    ZOLT_LOG_WARNING("Fourbrine: sample rate %g Hz refused (11025 to 384000 Hz), %g Hz kept.", double(fs),
                     double(_sample_freq));
    return;
  }
  // The delay rings come first: when they cannot be made, nothing changes.
  if (_delay_stage.set_sample_freq(fs) != TapDelayStage::ERR_OK) {
    ZOLT_LOG_WARNING("Fourbrine: no memory for the delay lines at %g Hz, %g Hz kept.", double(fs),
                     double(_sample_freq));
    return;
  }
  _sample_freq = fs;
  _mod_stage.set_sample_freq(fs);
  _filter_stage.set_sample_freq(fs);
  _disto_stage.set_sample_freq(fs);
  for (StereoLevelUnit& u : _level_arr) u.set_sample_freq(fs);
  for (dsp::EnvFollowerPeak* p : {&_peak_l, &_peak_r}) {
    p->set_sample_freq(fs);
    p->update_param();
  }
}

void FourbrineDsp::init_detection() {
  for (dsp::EnvFollowerPeak* p : {&_peak_l, &_peak_r}) {
    // No attack and no hold: a peak shows at once and then falls back at the pace of
    // METER_RELEASE_TIME.
    p->set_attack_time(0);
    p->set_hold_time(0);
    p->set_release_time(METER_RELEASE_TIME);
    p->update_param();
  }
}

// Properties and messages ----------------------------------------------------------------------

double FourbrineDsp::get_property(const char* name) const { return rezi::EffectDspTools::get_property(name); }

std::string FourbrineDsp::get_string_property(const char* name) const { return rezi::EffectDspTools::get_string_property(name); }

void FourbrineDsp::send_scalar_msg(int index, float value) {
  const long k = long(index) - SCALAR_LFO_BASE;
  // Indices count from SCALAR_LFO_BASE, so that index itself is LFO 0. An index outside the LFOs,
  // or a value that is NaN or infinite, is dropped without effect.
  if (k < 0 || k >= get_nbr_lfo() || !std::isfinite(value)) return;
  // A phase of 1 is the start of the next cycle and is passed on as 0, while 0.25 goes through
  // unchanged.
  use_lfo(k).set_phase(value == 1.0f ? 0.0f : value);
}

void FourbrineDsp::register_fourb_param(rezi::NormalizedParamInterface* param_ptr, FullFourbParamBase* fourb_ptr) {
  // emplace leaves an entry that is already there alone, where an assignment through the index
  // operator would replace it.
  _fourb_param_map.emplace(param_ptr, fourb_ptr);
}

FullFourbParamBase* FourbrineDsp::get_fourb_param(const rezi::NormalizedParamInterface* param_ptr) const {
  // A lookup without insertion: asking for a parameter that is not registered gives null and
  // leaves the map as it was.
  const auto it = _fourb_param_map.find(param_ptr);
  return (it == _fourb_param_map.end()) ? nullptr : it->second;
}

void FourbrineDsp::activate_signal_detection(bool on_flag) {
  // The flag guards no other data, so relaxed order will do; the block loop reads it once in a
  // sub-block.
  _signal_detection_flag.store(on_flag, std::memory_order_relaxed);
  _disto_stage.activate_rms_detection(on_flag);
}

// Gives what the render stored last. With a mono output both channels hold the left peak, and
// while the detection is off the last values stay.
float FourbrineDsp::get_peak_output(int chn) const {
  if (chn == 0) return _peak_level_l.load(std::memory_order_relaxed);
  if (chn == 1) return _peak_level_r.load(std::memory_order_relaxed);
  return 0;
}

void FourbrineDsp::update_can_tempo() { rezi::EffectDspTools::update_can_tempo(_host_ptr, _tempo_ptr); }

void FourbrineDsp::clear_buffers() {
  // The state belongs to the render, so it is not touched here. Several requests before the next
  // process_block come to a single clear.
  _clear_req.store(true, std::memory_order_release);
  update_can_tempo();
}

void FourbrineDsp::set_tempo(float bpm) {
  rezi::EffectDspTools::take_host_tempo(_host_ptr, _tempo_ptr, bpm);
}

// MIDI -----------------------------------------------------------------------------------------

void FourbrineDsp::do_set_time_stamp(long offset) { _midi_sched.do_set_time_stamp(offset); }

// The scheduler keeps the note in step with the offsets given to do_set_time_stamp and hands it to
// its receiver, _midi_filters.
int FourbrineDsp::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) {
  _midi_sched.do_send_midi_note_on(chn, note, pitch, second, velo, flag);
  return 0;
}

int FourbrineDsp::do_send_midi_note_off(int chn, int note, float velo) {
  _midi_sched.do_send_midi_note_off(chn, note, velo);
  return 0;
}

int FourbrineDsp::do_send_midi_velo(int chn, int note, float velo) {
  _midi_sched.do_send_midi_velo(chn, note, velo);
  return 0;
}

// Programs and parameter updates ---------------------------------------------------------------

void FourbrineDsp::do_get_program(rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::store_program(*this, prog, NBR_PARAM);
}

void FourbrineDsp::do_set_program(const rezi::ProgramSlot& prog) {
  rezi::EffectDspTools::load_program(*this, prog, NBR_PARAM);
  // After the values are loaded, since the new routing may need more rings than are made. If none
  // can be made now, the routing waits and step_cnx_fade looks again at the following sub-blocks.
  make_rings(RingsAt::PROGRAM);
}

// Takes up whatever flags are raised, called by tick once the master ramp has run out and by
// sync_clear_buffers with cnx_at_once true. A flag is reset before its values are read, so a
// change that arrives during the work raises it again and is taken next time; reset afterwards,
// that change would be lost.
void FourbrineDsp::update_param(bool cnx_at_once) {
  if (_flag_time()) {
    _flag_time.reset();
    _mod_stage.update_time();
    _delay_stage.update_time();
    _filter_stage.update_time();
    _disto_stage.update_time();
    for (StereoLevelUnit& u : _level_arr) u.update_time();
    update_tempo_lfos();
  }
  if (_flag_master()) {
    _flag_master.reset();
    _master_target = float(_master_ptr->get_val());
    // The gain change per sample: from 1 to 0.5 it is -0.5 divided by MASTER_RAMP_LEN. When tick
    // calls, it has already brought the start to the last target.
    _master_step = (_master_target - _master_start) * master_ramp_inv;
    _master_left = MASTER_RAMP_LEN;
  }
  if (_flag_cnx()) {
    _flag_cnx.reset();
    // Switching at once would click in a running signal, so this needs a clear or a time before
    // the first tick has ended, and the rings in place. Otherwise the change is left to
    // step_cnx_fade.
    if ((cnx_at_once || !_running_flag) && routing_rings_ready()) {
      update_bands_cnx();
      // A new routing changes which buffers feed the delays; process_block has them looked up
      // again once the buffer manager has worked out the connections.
      _input_buffers_dirty_flag = true;
    } else {
      _cnx_pending = true;
    }
  }
  if (_flag_mute()) {
    _flag_mute.reset();
    update_mute();
  }
}

FourbrineDsp::Routing FourbrineDsp::read_routing() const {
  // The order of _serial_ptr_arr set in init counts here: entry 0 is the switch between the pairs,
  // 1 that of the first pair and 2 that of the second. A switch is on at exactly 1, while the mode
  // is rounded to the nearest whole number.
  return {_serial_ptr_arr[0]->get_val() == 1.0, _serial_ptr_arr[1]->get_val() == 1.0,
          _serial_ptr_arr[2]->get_val() == 1.0, int(std::lround(_process_mode_ptr->get_val()))};
}

int FourbrineDsp::routing_slots() const {
  // Before init and after restore there is no parameter to read, and one slot is the answer.
  if (_process_mode_ptr == nullptr) return 1;
  const Routing r = read_routing();
  return BufMgr::count_band_inputs(r.s12, r.s34, r.s1234, r.mode);
}

void FourbrineDsp::make_rings(RingsAt at) {
  const std::thread::id self = std::this_thread::get_id();
  // process_block keeps its thread's id here while it runs, so a call from inside the render
  // leaves before anything is allocated.
  if (_render_thread_id.load(std::memory_order_relaxed) == self) return;
  // Apart from the idle call, the main thread alone may make rings.
  if (at != RingsAt::IDLE && self != _main_thread_id) return;
  // With _bkg_ptr set, a parameter change that comes on the thread that rendered last makes no
  // rings, and the routing waits for them. A program load on the same thread still goes on.
  if (at == RingsAt::CHANGE && _bkg_ptr != nullptr && _last_render_thread_id.load(std::memory_order_relaxed) == self) {
    return;
  }
  // Takes the larger of what the parameters need now and what the render asked for. With 2 slots
  // ready and 4 needed, 4 are reserved; with 4 ready and 2 needed nothing happens, so the number
  // does not shrink here.
  const int nbr = std::max(routing_slots(), _rings_wanted.load(std::memory_order_relaxed));
  if (nbr <= _delay_stage.get_nbr_slots_ready()) return;
  // On failure the ready count stays short, so routing_rings_ready goes on answering false and the
  // old routing plays on.
  if (_delay_stage.reserve_slots(nbr) != TapDelayStage::ERR_OK) {
    ZOLT_LOG_WARNING("Fourbrine: no memory for the delay lines of %1% band inputs; the routing stays as it was.", nbr);
  }
}

// May be called in the render, so it allocates nothing: when rings are short it leaves the needed
// number in _rings_wanted for a later make_rings, and its callers take false as a reason to wait.
bool FourbrineDsp::routing_rings_ready() {
  const int nbr = routing_slots();
  if (nbr <= _delay_stage.get_nbr_slots_ready()) return true;
  _rings_wanted.store(nbr, std::memory_order_relaxed);
  return false;
}

// Passes the routing to the buffer manager, which takes it up in update_if_needed at the start of
// a sub-block. Callers also raise _input_buffers_dirty_flag, or the delays would go on reading the
// old inputs.
void FourbrineDsp::update_bands_cnx() {
  const Routing r = read_routing();
  _buf_mgr.notify_cnx_flag(BufMgr::CNX_12_34, r.s1234);
  _buf_mgr.notify_cnx_flag(BufMgr::CNX_1_2, r.s12);
  _buf_mgr.notify_cnx_flag(BufMgr::CNX_3_4, r.s34);
  _buf_mgr.notify_process_mode(r.mode);
}

void FourbrineDsp::update_mute() {
  for (int b = 0; b < NBR_BANDS; ++b) {
    // The value 1 mutes the band and 0 lets it play, despite the array's name. Rounding lets a
    // value such as 0.9999 count as 1.
    const bool mute_flag = std::lround(_power_ptr_arr[size_t(b)]->get_val()) == 1;
    _buf_mgr.notify_mute(b, mute_flag);
    _mod_stage.mute_voice(b, mute_flag);
    _delay_stage.mute_voice(b, mute_flag);
  }
}

void FourbrineDsp::sync_clear_buffers() {
  // Starts a full count, so tick leaves the parameters alone until it has run out; changes already
  // flagged are taken by the call that follows.
  _master_left = MASTER_RAMP_LEN;
  update_param(true);
  // A routing still waiting from earlier is taken without a fade, as the sound is cut by the clear
  // anyway. If its rings are missing it stays pending and takes the usual way through
  // step_cnx_fade.
  if (_cnx_pending && routing_rings_ready()) {
    update_bands_cnx();
    _input_buffers_dirty_flag = true;
    _cnx_pending = false;
  }
  // Ends a fade under way. The idle state goes with both gains at 1; a lower gain left here would
  // stay, because an idle fade no longer moves it.
  _cnx_fade = CNX_IDLE;
  _cnx_gain_beg = _cnx_gain_end = 1;
  _midi_sched.end_block();
  clear_stages();
}

// Clears the stages' running state and the working buffers but leaves parameters, routing and the
// fade alone, so process_block can also use it after a sample that was not finite.
void FourbrineDsp::clear_stages() {
  _mod_stage.clear_buffers();
  _delay_stage.clear_buffers();
  _filter_stage.clear_buffers();
  _disto_stage.clear_buffers();
  for (StereoLevelUnit& u : _level_arr) u.clear_buffers();
  // The whole row is cleared, not just the part the last sub-block used, since the next one may be
  // longer.
  for (float* b : _buf_ptr_arr) CpuOpt::clear(b, BufMgr::BUF_LEN);
}

void FourbrineDsp::check_band(long nbr_spl, int band, bool stereo_flag) {
  // A band's delay line, filter or distortion gone to NaN or infinity would stay so (and the
  // distortion would make it silence): the band is silent in this sub-block and the next one
  // starts from clear state.
  if (_buf_mgr.use_band_connection(band)._state != BufMgr::STATE_RUN) return;
  // Band buffers lie in left and right pairs: band 2 begins at BUF_BAND_1 + 4.
  const int first = BufMgr::BUF_BAND_1 + 2 * band;
  float* const chn[2] = {buf(first), stereo_flag ? buf(first + 1) : nullptr};
  if (rezi::silence_non_finite(chn, 2, nbr_spl)) _non_finite_flag = true;
}

// Returns true when the distortion's pass has also written the mono mix and checked its output. On
// false the caller still has to call check_band and leave the mono mix to post_band_process.
[[gnu::always_inline]] inline bool FourbrineDsp::filter_and_distort(long nbr_spl, int band, bool stereo_flag) {
  // Filter sections that a stereo distortion can take run in its pass over the block, their
  // latencies overlapping its detectors'. Filtered samples that are not finite silence the
  // block, which the distortion then takes as it would from the filter stage. Its post gains'
  // pass then writes the band's mono mix and checks its output too.
  FilterStage::SinglePair p;
  const int first = BufMgr::BUF_BAND_1 + 2 * band;
  float* const chn[2] = {buf(first), buf(first + 1)};
  if (!_disto_stage.can_process_filtered(band, stereo_flag)) {
    // Here, and when the hand-over below is declined, the filter stage has done the filtering
    // itself, and the steps after the branches check and distort the band.
    _filter_stage.process_block(nbr_spl, band, stereo_flag);
  } else if (_filter_stage.process_block_or_hand_over(nbr_spl, band, p)) {
    float* mono = buf(BufMgr::BUF_BAND_MONO_1 + band);
    bool out_finite = true;
    const bool finite = _disto_stage.process_block_filtered(nbr_spl, band, p.f, p.gain, mono, out_finite);
    // The hand-over is closed whatever the result, before any buffer is silenced.
    FilterStage::finish_hand_over(p);
    if (finite) {
      if (!out_finite) {
        // As check_band silences the band, and the mono mix of the silence after it.
        float* const all[3] = {chn[0], chn[1], mono};
        // The mono buffer has to be cleared with the band, because returning true keeps the caller
        // from checking the band or mixing it again.
        rezi::clear_channels(all, 3, nbr_spl);
        _non_finite_flag = true;
      }
      return true;
    }
    rezi::clear_channels(chn, 2, nbr_spl);
    _non_finite_flag = true;
    // Runs on the cleared samples, so the band's output still comes from the distortion; false
    // leaves the last check and the mono mix to the caller.
    _disto_stage.process_block(nbr_spl, band, stereo_flag);
    return false;
  }
  check_band(nbr_spl, band, stereo_flag);
  _disto_stage.process_block(nbr_spl, band, stereo_flag);
  return false;
}

[[gnu::always_inline]] inline bool FourbrineDsp::is_band_pair_running(int band) const {
  return _buf_mgr.use_band_connection(band)._state == BufMgr::STATE_RUN &&
         _buf_mgr.use_band_connection(band + 1)._state == BufMgr::STATE_RUN;
}

[[gnu::always_inline]] inline void FourbrineDsp::check_band_pair(long nbr_spl, int band) {
  // Both bands' stereo channels are looked at in one pass; only a hit looks at each alone.
  const int first = BufMgr::BUF_BAND_1 + 2 * band;
  const float* const chn[4] = {buf(first), buf(first + 1), buf(first + 2), buf(first + 3)};
  // A hit means that a bad sample is possible, not certain; check_band then settles it for each
  // band.
  if (!DistoUnitDsp::may_hold_non_finite_pairs(chn, nbr_spl)) return;
  check_band(nbr_spl, band, true);
  check_band(nbr_spl, band + 1, true);
}

// Block loop -----------------------------------------------------------------------------------

void FourbrineDsp::do_process_replacing(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block(out, in, nbr_spl, false);
}

void FourbrineDsp::do_process_mix(float** out, const float** in, long nbr_spl, bool /*flag*/) {
  process_block(out, in, nbr_spl, true);
}

void FourbrineDsp::process_block(float** out, const float** in, long nbr_spl, bool mix_flag) {
  // Marks the render, so that nothing called from inside it makes rings.
  struct RenderScope {
    std::atomic<std::thread::id>& id;
    RenderScope(std::atomic<std::thread::id>& i, std::thread::id self) : id(i) {
      id.store(self, std::memory_order_relaxed);
    }
    // Runs on every way out of the render. The empty id equals that of no running thread, so
    // make_rings may work again.
    ~RenderScope() { id.store(std::thread::id(), std::memory_order_relaxed); }
  };
  const std::thread::id self = std::this_thread::get_id();
  const RenderScope render_scope(_render_thread_id, self);
  // Unlike _render_thread_id this one stays after the block, which is how make_rings recognises a
  // host that renders and changes parameters on the same thread.
  _last_render_thread_id.store(self, std::memory_order_relaxed);
  // The usual call finds no clear asked for: told by one load, without the call.
  if (_clear_req.load(std::memory_order_relaxed) && rezi::take_raised(_clear_req)) sync_clear_buffers();
  // Without a host object both sides count as stereo.
  const bool stereo_in_flag = (_host_ptr == nullptr) || _host_ptr->is_input_connected(0, 1);
  const bool stereo_out_flag = (_host_ptr == nullptr) || _host_ptr->is_output_connected(0, 1);
  _buf_mgr.notify_stereo_in(stereo_in_flag);
  _buf_mgr.notify_stereo_out(stereo_out_flag);
  if (stereo_in_flag != _last_stereo_in_flag) {
    _last_stereo_in_flag = stereo_in_flag;
    _input_buffers_dirty_flag = true;
  }
  if (nbr_spl < 0) nbr_spl = 0;
  _nbr_sub_blocks = 0;
  long pos = 0;
  // The body runs at least once, so even a block of 0 samples reaches tick and can take parameter
  // changes.
  do {
    // Has to happen before any stage reads its state. The flag may come from the last sub-block of
    // the previous host call.
    if (_non_finite_flag) {
      _non_finite_flag = false;
      clear_stages();
    }
    // The triggers fall before the scheduler passes on the notes due now; in the other order the
    // triggers those notes raise would be wiped before anything used them.
    _midi_filters.pre_process();
    const long m = _midi_sched.prepare_sub_block(nbr_spl - pos, MAX_SUB_BLOCK);
    // The log keeps the first SUB_BLOCK_LOG_LEN lengths, while the count goes on past them.
    if (_nbr_sub_blocks < SUB_BLOCK_LOG_LEN) _sub_block_log[size_t(_nbr_sub_blocks)] = m;
    ++_nbr_sub_blocks;
    // Connections are settled here, before any band runs, so the bands of one sub-block share one
    // routing. What tick notifies further down takes effect at the next sub-block.
    _buf_mgr.update_if_needed();
    if (_input_buffers_dirty_flag) {
      _input_buffers_dirty_flag = false;
      _delay_stage.update_input_buffers();
    }
    tick(m);
    const bool stereo_flag = _buf_mgr.is_process_stereo();
    // Offsetting the right pointer is left out when that input is not connected, as there may be
    // no buffer behind it.
    const float* in_arr[2] = {in[0] + pos, stereo_in_flag ? in[1] + pos : nullptr};
    float* out_arr[2] = {out[0] + pos, stereo_out_flag ? out[1] + pos : nullptr};
    copy_input(in_arr, m);
    _delay_stage.process_pre(m);
    _filter_stage.process_pre(m);
    _disto_stage.process_pre(m);
    for (int b = 0; b < NBR_BANDS; ++b) {
      // A pair starts at an even band, and b / 2 is its number: bands 0 and 1 are pair 0, bands 2
      // and 3 pair 1.
      if (b % 2 == 0 && _buf_mgr.is_pair_parallel(b / 2)) {
        if (b == 0 && _buf_mgr.do_bands_3_4_read_the_input()) {
          // All four bands' filters side by side: no band reads what another writes.
          _delay_stage.process_blocks(m, stereo_flag);
          _filter_stage.process_block_pairs(m, stereo_flag);
          finish_band_pair(m, 0, stereo_flag);
          finish_band_pair(m, 2, stereo_flag);
          break;
        }
        // The pair's filters side by side: neither band reads what the other writes before
        // its own post-processing.
        _delay_stage.process_block(m, b, stereo_flag);
        _delay_stage.process_block(m, b + 1, stereo_flag);
        _filter_stage.process_block_pair(m, b, stereo_flag);
        finish_band_pair(m, b, stereo_flag);
        // Together with the loop's own step this passes over both bands of the pair, from 0 to 2.
        ++b;
        continue;
      }
      // A band outside a parallel pair runs alone and in band order, since it may read the sum
      // that post_band_process wrote for an earlier band.
      _delay_stage.process_block(m, b, stereo_flag);
      const bool done = filter_and_distort(m, b, stereo_flag);
      if (!done) check_band(m, b, stereo_flag);
      // Its mono mix written, a running band with no sum to feed (the usual band) is done.
      if (!done || (_buf_mgr.get_plain_mask() & (1u << b)) == 0) post_band_process(m, b, stereo_flag, done);
    }
    // process_levels lowers this once a band has written the output. With no band running it stays
    // true and copy_output clears the output instead.
    bool no_band_flag = true;
    process_levels(m, stereo_flag, stereo_out_flag, no_band_flag);
    _delay_stage.process_post(m);
    _filter_stage.process_post(m);
    _disto_stage.process_post(m);
    copy_output(m, stereo_out_flag, no_band_flag, !no_band_flag);
    // Runs before the master volume and the output fade, so BUF_OUT still holds the plain sum of
    // the levels meanwhile.
    process_mod_stage(m);
    process_master_vol(m, stereo_out_flag);
    float* const out_bufs[2] = {buf(BufMgr::BUF_OUT), buf(BufMgr::BUF_OUT + 1)};
    // copy_input has applied the same gains to the input; this second fade covers what the delay
    // lines and filters still give out after their input has gone silent.
    apply_cnx_fade(out_bufs, stereo_out_flag ? 2 : 1, m);
    // The detector off (no editor open), the usual case: one look and no call.
    if (_clip_detector.is_detecting()) {
      _clip_detector.process_block(buf(BufMgr::BUF_OUT), m);
      if (stereo_out_flag) _clip_detector.process_block(buf(BufMgr::BUF_OUT + 1), m);
    }
    if (_signal_detection_flag.load(std::memory_order_relaxed)) {
      const float l = _peak_l.analyse_block(buf(BufMgr::BUF_OUT), m);
      const float r = stereo_out_flag ? _peak_r.analyse_block(buf(BufMgr::BUF_OUT + 1), m) : l;
      _peak_level_l.store(l, std::memory_order_relaxed);
      _peak_level_r.store(r, std::memory_order_relaxed);
    }
    copy_to_host(out_arr, m, stereo_out_flag, mix_flag);
    pos += m;
  } while (pos < nbr_spl);
  _midi_sched.end_block();
}

[[gnu::always_inline]] inline void FourbrineDsp::tick(long nbr_spl) {
  // Parameter changes wait until the master ramp has run out, so a ramp is not cut short by the
  // next one.
  if (_master_left == 0) {
    save_param();
    // The usual sub-block raises none of update_param's flags: one look and no call then. A
    // flag raised after the look raises _flag_param again, for the next tick.
    if (_flag_param()) {
      _flag_param.reset();
      if (_flag_time() || _flag_master() || _flag_cnx() || _flag_mute()) update_param();
    }
  }
  // No routing change waiting and no fade under way (the usual sub-block): nothing to step.
  if (_cnx_pending || _cnx_fade != CNX_IDLE) step_cnx_fade();
  // Idle, the fade has both gains at 1 (it goes idle only there); down, up or in the silence
  // between, at least one of them is below 1 in the sub-block.
  _cnx_still = _cnx_fade == CNX_IDLE;
  // For a sub-block a quarter as long as CNX_FADE_LEN the step is 0.25, and the gain goes 1, 0.75,
  // 0.5, 0.25, 0 over four of them.
  const float step = float(nbr_spl) / CNX_FADE_LEN;
  _cnx_gain_beg = _cnx_gain_end;
  if (_cnx_fade == CNX_DOWN) {
    // The limits here and in the fade up make the gain land exactly on 0 or 1, which the equality
    // tests on it depend on.
    _cnx_gain_end = std::max(_cnx_gain_beg - step, 0.0f);
  } else if (_cnx_fade == CNX_UP) {
    _cnx_gain_end = std::min(_cnx_gain_beg + step, 1.0f);
    if (_cnx_gain_end == 1) _cnx_fade = CNX_IDLE;
  }
  // Set after the parameters are taken, so a routing change found in the very first tick is
  // applied at once and later ones get the fade.
  _running_flag = true;
  _midi_sched.advance_position(nbr_spl);
  _mod_stage.tick(nbr_spl);
  _delay_stage.tick(nbr_spl);
  _filter_stage.tick(nbr_spl);
  _disto_stage.tick(nbr_spl);
  StereoLevelUnit::tick_units(_level_rest, _level_arr, nbr_spl);
}

// At a sub-block start: a routing change waiting starts the fade down; once down, the routing
// changes (the engine takes it at the next sub-block start, a sub-block still silent); then up.
void FourbrineDsp::step_cnx_fade() {
  // A routing whose delay rings are not made yet waits, the old one playing on.
  const bool ready = !_cnx_pending || routing_rings_ready();
  // A change that comes during the fade up turns it round at its present gain. Fading down or
  // waiting, the state stays and the change is picked up below.
  if (_cnx_pending && ready && (_cnx_fade == CNX_IDLE || _cnx_fade == CNX_UP)) _cnx_fade = CNX_DOWN;
  // The gain here is the one the last sub-block ended on, so 0 means that silence has been
  // reached.
  if (_cnx_fade == CNX_DOWN && _cnx_gain_end == 0) {
    if (ready) {
      _cnx_pending = false;
      update_bands_cnx();
      _input_buffers_dirty_flag = true;
      _cnx_fade = CNX_WAIT;
    } else {
      // The rings were there when the fade began, but a further change has asked for more: the old
      // routing comes back up and the change stays pending.
      _cnx_fade = CNX_UP;
    }
  } else if (_cnx_fade == CNX_WAIT) {
    // A change made during the silence goes back to the down state with the gain still at 0, so
    // the next call can apply it without the sound rising in between.
    _cnx_fade = _cnx_pending ? CNX_DOWN : CNX_UP;
  }
}

void FourbrineDsp::fade_bufs(float* const* bufs, int nbr_bufs, long nbr_spl) const {
  for (int k = 0; k < nbr_bufs; ++k) {
    // Works in place, and the ramp ends on the gain from which the next sub-block starts, so no
    // step is heard at the border.
    CpuOpt::copy_1_1_vlr(bufs[k], bufs[k], nbr_spl, _cnx_gain_beg, _cnx_gain_end);
  }
}

// Host buffers may be unaligned: they go through the plain kernels, the working buffers through
// the processor's table.
[[gnu::always_inline]] inline void FourbrineDsp::copy_input(const float* const* in, long nbr_spl) {
  float* b0 = buf(BufMgr::BUF_IN);
  float* b1 = buf(BufMgr::BUF_IN + 1);
  float* b14 = buf(BufMgr::BUF_IN_MONO);
  if (!_last_stereo_in_flag || in[1] == nullptr) {
    dsp::copy_floats<16>(b0, in[0], nbr_spl);
  } else if (_buf_mgr.is_process_stereo() || _buf_mgr.get_process_mode() == BufMgr::MODE_DUAL_MONO) {
    if (nbr_spl == 8 && CpuOpt::is_sse() && _cnx_still) {
      // A host's block of 8 outside a fade: no fade to apply between the copies and the guards.
      sse_copy_input_8(b0, b1, b14, in[0], in[1]);
      return;
    }
    float* const dst[2] = {b0, b1};
    dsp::copy_floats_2<16>(dst, in, 2, nbr_spl);
    if (nbr_spl == 8 && CpuOpt::is_sse()) {
      sse_sum_2_1_v(b14, b0, b1, 8, 0.5f);
    } else {
      CpuOpt::copy_2_1_v(b14, b0, b1, nbr_spl, 0.5f);
    }
  } else {
    // Stereo input for mono processing becomes the mean of both sides, not the sum: 0.8 and 0.4
    // give 0.6.
    dsp::BasicMixing::copy_2_1_v(b0, in[0], in[1], nbr_spl, 0.5f);
  }
  float* const in_bufs[3] = {b0, b1, b14};
  // The fade comes before the guards; the other way round a gain of 0 would wipe the small offsets
  // and leave the filters with pure silence.
  apply_cnx_fade(in_bufs, 3, nbr_spl);
  for (float* b : {b0, b1, b14}) add_denormal_guard(b, nbr_spl);
}

[[gnu::always_inline]] inline void FourbrineDsp::finish_band_pair(long nbr_spl, int band, bool stereo_flag) {
  if (stereo_flag && is_band_pair_running(band)) {
    // Both distortions side by side too: neither band reads the other's.
    check_band_pair(nbr_spl, band);
    // The second look was the distortions' own: only a hit looks at each band alone.
    if (_disto_stage.process_block_pair(nbr_spl, band)) {
      check_band(nbr_spl, band, true);
      check_band(nbr_spl, band + 1, true);
    }
    post_band_process(nbr_spl, band, stereo_flag);
    post_band_process(nbr_spl, band + 1, stereo_flag);
  } else {
    for (int p = band; p < band + 2; ++p) {
      // A band that does not run has nothing to check (check_band passes it by) and only
      // meters to feed.
      if (_buf_mgr.use_band_connection(p)._state == BufMgr::STATE_RUN) {
        check_band(nbr_spl, p, stereo_flag);
        _disto_stage.process_block(nbr_spl, p, stereo_flag);
        check_band(nbr_spl, p, stereo_flag);
      } else {
        _disto_stage.process_block_idle(nbr_spl, p);
      }
      post_band_process(nbr_spl, p, stereo_flag);
    }
  }
}

[[gnu::always_inline]] inline void FourbrineDsp::post_band_process(long nbr_spl, int band, bool stereo_flag,
                                                                   bool mono_done) {
  const BufMgr::BandConnection& cnx = _buf_mgr.use_band_connection(band);
  float* out_l = buf(BufMgr::BUF_BAND_1 + 2 * band);
  float* out_r = buf(BufMgr::BUF_BAND_1 + 2 * band + 1);
  if (cnx._state == BufMgr::STATE_SILENT) {
    CpuOpt::clear_inline(out_l, nbr_spl);
    if (stereo_flag) CpuOpt::clear_inline(out_r, nbr_spl);
  } else if (cnx._state == BufMgr::STATE_PASS) {
    CpuOpt::copy_1_1(out_l, buf(cnx._input), nbr_spl);
    if (stereo_flag) CpuOpt::copy_1_1(out_r, buf(cnx._input + 1), nbr_spl);
  } else if (stereo_flag && !mono_done) {
    if (_mod_idle_flag) {
      // The modulation passed over the last sub-block, so the mix is put off and noted as one bit,
      // 4 for band 2. process_mod_stage makes it up if the stage turns out to be awake.
      _mono_pending |= 1u << band;
    } else {
      CpuOpt::copy_2_1_v_inline(buf(BufMgr::BUF_BAND_MONO_1 + band), out_l, out_r, nbr_spl, 0.5f);
    }
  }
  // A negative index means that this band feeds no sum.
  if (cnx._sum_buf < 0) return;
  float* sum_l = buf(cnx._sum_buf);
  float* sum_r = buf(cnx._sum_buf + 1);
  if (cnx._state == BufMgr::STATE_SILENT) {
    // A silent band that comes first on a sum still has to clear it, because later bands add to
    // it; one that would add can leave it as it is.
    if (!cnx._sum_mix_flag) {
      CpuOpt::clear_inline(sum_l, nbr_spl);
      if (stereo_flag) CpuOpt::clear_inline(sum_r, nbr_spl);
    }
  } else if (cnx._state == BufMgr::STATE_PASS) {
    CpuOpt::copy_1_1(sum_l, buf(cnx._input), nbr_spl);
    if (stereo_flag) CpuOpt::copy_1_1(sum_r, buf(cnx._input + 1), nbr_spl);
  } else {
    // The first band on a sum overwrites it and the later ones add, so this depends on the bands
    // coming in their order.
    auto fnc = cnx._sum_mix_flag ? CpuOpt::mix_1_1 : CpuOpt::copy_1_1;
    fnc(sum_l, out_l, nbr_spl);
    if (stereo_flag) fnc(sum_r, out_r, nbr_spl);
  }
}

[[gnu::always_inline]] inline void FourbrineDsp::process_mod_stage(long nbr_spl) {
  // Nothing writes a band's buffers after its post-processing: the mono mixes left undone are
  // what post_band_process would have written.
  const bool idle = _mod_stage.passes_over();
  if (!idle) {
    for (int b = 0; b < NBR_BANDS; ++b) {
      if ((_mono_pending & (1u << b)) == 0) continue;
      const int first = BufMgr::BUF_BAND_1 + 2 * b;
      CpuOpt::copy_2_1_v_inline(buf(BufMgr::BUF_BAND_MONO_1 + b), buf(first), buf(first + 1), nbr_spl, 0.5f);
    }
    _mod_stage.process_block_awake(nbr_spl);
  }
  _mono_pending = 0;
  // Serves as the guess for the next sub-block's post_band_process. A wrong guess is harmless,
  // since the bits in _mono_pending say which mixes are still owed.
  _mod_idle_flag = idle;
}

void FourbrineDsp::sum_all_levels(StereoLevelUnit* const unit[], int nbr, float* const* out_ptr_arr,
                                  const float* const in[], long nbr_spl) {
  // All four bands gathered: the units are the array's in band order, their inputs the bands'
  // buffers, rows of the working buffers one after the other.
  if (nbr_spl == 8) {
    StereoLevelUnit::steady_stereo_sum_8_rows(unit[0], out_ptr_arr[0], out_ptr_arr[1], in[0]);
    return;
  }
  StereoLevelUnit::process_steady_stereo_sum(unit, nbr, out_ptr_arr, in, nbr_spl);
}

void FourbrineDsp::gather_levels(unsigned run_mask) {
  _level_run_mask = run_mask;
  int nbr = 0;
  for (int b = 0; b < NBR_BANDS; ++b) {
    // Running bands are packed to the front of the tables: with bands 1 and 3 running, they take
    // entries 0 and 1 and their inputs entries 0 to 3.
    if ((run_mask & (1u << b)) == 0) continue;
    _level_unit_arr[nbr] = &_level_arr[size_t(b)];
    _level_in_arr[2 * nbr] = buf(BufMgr::BUF_BAND_1 + 2 * b);
    _level_in_arr[2 * nbr + 1] = buf(BufMgr::BUF_BAND_1 + 2 * b + 1);
    // A pointer to the band's count and not its value, so process_levels sees ramps start and end
    // without gathering again.
    _level_ramp_arr[nbr] = _level_arr[size_t(b)].use_ramp_left();
    ++nbr;
  }
  _level_nbr = nbr;
  _level_sum = (nbr == NBR_BANDS) ? &sum_all_levels
               : (nbr == 2)       ? &StereoLevelUnit::process_steady_stereo_sum_2
                                  : &StereoLevelUnit::process_steady_stereo_sum;
  // Entries without a band point at a constant, which lets process_levels read four counts
  // whatever the number of running bands.
  for (int k = nbr; k < NBR_BANDS; ++k) _level_ramp_arr[k] = &LEVEL_RAMP_NONE[0];
  // With no band running the one-pass route must not be taken, as it lowers no_band_flag; entry 0
  // gets a different constant for that case.
  if (nbr == 0) _level_ramp_arr[0] = &LEVEL_RAMP_NONE[1];
}

[[gnu::always_inline]] inline void FourbrineDsp::process_levels(long nbr_spl, bool stereo_flag, bool stereo_out_flag,
                                                             bool& no_band_flag) {
  float* out_arr[2] = {buf(BufMgr::BUF_OUT), buf(BufMgr::BUF_OUT + 1)};
  // Lengths of 8 or 12 can take the one-pass route, while 7 goes through the loop over the bands
  // below.
  if (stereo_flag && (nbr_spl & 3) == 0 && CpuOpt::is_sse()) {
    // Every running band steady (the usual block): their matrices summed in one pass.
    const unsigned run_mask = _buf_mgr.get_run_mask();
    // The tables depend on which bands run and nothing else here, so they are rebuilt when that
    // set changes.
    if (run_mask != _level_run_mask) gather_levels(run_mask);
    const long* const* ramp = _level_ramp_arr;
    // The OR is 0 only if all four counts are, so one test tells that no level is on a ramp.
    if ((*ramp[0] | *ramp[1] | *ramp[2] | *ramp[3]) == 0) {
      _level_sum(_level_unit_arr, _level_nbr, out_arr, _level_in_arr, nbr_spl);
      no_band_flag = false;
      return;
    }
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (_buf_mgr.use_band_connection(b)._state != BufMgr::STATE_RUN) continue;
    // The first running band overwrites the output and the others add: with bands 1 and 3 running,
    // 1 writes and 3 adds.
    const bool add_flag = !no_band_flag;
    no_band_flag = false;
    StereoLevelUnit& unit = _level_arr[size_t(b)];
    const float* in_arr[2] = {buf(BufMgr::BUF_BAND_1 + 2 * b), buf(BufMgr::BUF_BAND_1 + 2 * b + 1)};
    if (stereo_flag) {
      unit.process_block_stereo_stereo(out_arr, in_arr, nbr_spl, add_flag);
    } else if (stereo_out_flag) {
      unit.process_block_mono_stereo(out_arr, in_arr[0], nbr_spl, add_flag);
    } else {
      unit.process_block_mono_mono(out_arr[0], in_arr[0], nbr_spl, add_flag);
    }
  }
}

[[gnu::always_inline]] inline void FourbrineDsp::copy_output(long nbr_spl, bool stereo_out_flag, bool no_band_flag, bool band_out_flag) {
  float* out_l = buf(BufMgr::BUF_OUT);
  float* out_r = buf(BufMgr::BUF_OUT + 1);
  float* sum = buf(BufMgr::BUF_OUT_SUM);
  if (no_band_flag) {
    CpuOpt::clear(sum, nbr_spl);
    add_denormal_guard(sum, nbr_spl);
    if (!band_out_flag) {
      // No band wrote these buffers, so without the clear the last sub-block's output would sound
      // again.
      CpuOpt::clear(out_l, nbr_spl);
      if (stereo_out_flag) CpuOpt::clear(out_r, nbr_spl);
    }
  } else if (stereo_out_flag) {
    if (nbr_spl == 8 && CpuOpt::is_sse()) {
      // Left plus right without halving, unlike the mono mixes of the input and the bands: 0.5 and
      // 0.25 give 0.75.
      sse_sum_2_1(sum, out_l, out_r, 8);
    } else {
      CpuOpt::copy_2_1(sum, out_l, out_r, nbr_spl);
    }
  }
}

[[gnu::always_inline]] inline void FourbrineDsp::process_master_vol(long nbr_spl, bool stereo_out_flag) {
  float* l = buf(BufMgr::BUF_OUT);
  float* r = buf(BufMgr::BUF_OUT + 1);
  // A host's block of 8 with the volume standing still after its ramp, stereo: inline. The ramp
  // done, tick has set the start to the target in this sub-block (a change starts a new count).
  if (_master_left == 0 && stereo_out_flag && nbr_spl == 8 && CpuOpt::is_sse()) {
    sse_scale_2(l, r, 8, _master_start);
    return;
  }
  process_master_vol_general(nbr_spl, stereo_out_flag);
}

void FourbrineDsp::process_master_vol_general(long nbr_spl, bool stereo_out_flag) {
  float* l = buf(BufMgr::BUF_OUT);
  float* r = buf(BufMgr::BUF_OUT + 1);
  const long long done = MASTER_RAMP_LEN - _master_left;
  // With 10 samples of the ramp left and a sub-block of 32, count is 10 and the end gain below
  // comes out at the target; the ramp is then spread over all 32 samples.
  const long long count = std::min<long long>(nbr_spl, _master_left);
  // Counts down even when the gain stands still, because tick waits for 0 before it takes
  // parameters.
  _master_left -= count;
  if (_master_start == _master_target) {
    if (stereo_out_flag) {
      CpuOpt::copy_2_2_v(l, r, l, r, nbr_spl, _master_start);
    } else {
      CpuOpt::copy_1_1_v(l, l, nbr_spl, _master_start);
    }
    return;
  }
  const float g_beg = _master_start + float(done) * _master_step;
  const float g_end = _master_start + float(done + count) * _master_step;
  if (stereo_out_flag) {
    CpuOpt::copy_2_2_vlr(l, r, l, r, nbr_spl, g_beg, g_end);
  } else {
    CpuOpt::copy_1_1_vlr(l, l, nbr_spl, g_beg, g_end);
  }
}

[[gnu::always_inline]] inline void FourbrineDsp::copy_to_host(float* const* out, long nbr_spl, bool stereo_out_flag, bool mix_flag) {
  const float* l = buf(BufMgr::BUF_OUT);
  const float* r = buf(BufMgr::BUF_OUT + 1);
  // The host's buffers are not the working ones: a short copy is made in place.
  if (mix_flag) {
    // Adds to what the host's buffers already hold, where the copy further down overwrites them.
    // Without a right buffer the left channel alone goes out.
    if (stereo_out_flag && out[1] != nullptr) {
      dsp::BasicMixing::mix_2_2(out[0], out[1], l, r, nbr_spl);
    } else {
      dsp::BasicMixing::mix_1_1(out[0], l, nbr_spl);
    }
    return;
  }
  const float* const src[2] = {l, r};
  copy_out(out, src, (stereo_out_flag && out[1] != nullptr) ? 2 : 1, nbr_spl);
}

}  // namespace fourbrine
