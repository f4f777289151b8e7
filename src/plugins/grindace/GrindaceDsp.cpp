/*
 * Builds and tears down the effect's DSP object and takes in what the host sends it: sample rate,
 * tempo, MIDI, oversampling and meter switches. The constructor makes the work buffers and
 * objects; init then registers the parameters, starts the parts and loads the default bank, and
 * undo_init brings a full or partial init back to where init can run again. A sample rate may come
 * before init: it is stored, and init applies it once more when the parts are ready. Buffer
 * clearing and oversampling changes are only posted as atomic requests, and parameter changes
 * raise notification flags that cascade to one tick flag.
 */
#include "grindace/GrindaceDsp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <typeinfo>

#include "grindace/ParamGlobal.h"
#include "grindace/ParamRegister.h"
#include "grindace/StateChunk.h"
#include "rezi/BkgInterface.h"
#include "rezi/EffectDspTools.h"
#include "rezi/HostDspInterface.h"
#include "rezi/ParamTempo.h"
#include "rezi/TessAlgoMgr.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_mac/ResourceManager.h"
#include "zolt/dsp/BasicMixing.h"
#include "zolt/dsp/BasicMixingAlign.h"
#include "zolt/zdbg/Log.h"

namespace {

using MixHost = zolt::dsp::BasicMixing;      // host buffers: any alignment
using MixWork = zolt::dsp::BasicMixingAlign;  // the work buffers

}  // namespace

// ---- Construction ---------------------------------------------------------------------------

GrindaceDsp::GrindaceDsp() : PMorpherDspPart(10000, 30000) {
  MixWork::setup();
  void* mem = std::aligned_alloc(64, sizeof(WorkBufArray));
  if (mem == nullptr) throw std::bad_alloc();
  _buf = new (mem) WorkBufArray();
  std::memset(static_cast<void*>(_buf), 0, sizeof(WorkBufArray));
  // The destructor does not run when a constructor throws, so the buffers have to be released
  // here. They come from aligned_alloc and placement new, hence the explicit destructor call and
  // std::free instead of delete.
  try {
    allocate_objects();
  } catch (...) {
    _buf->~WorkBufArray();
    std::free(_buf);
    throw;
  }
  rezi::EffectDspTools::name_stereo_pins(_input_pin, _output_pin);
  // Two-level cascade: a change to one of these six reaches _flag_globals and through it
  // _flag_tick, while the bands' flag goes to _flag_tick directly. A single test of _flag_tick can
  // thus stand for all of them; _flag_tempo and _flag_reserved are not wired to it here.
  for (rezi::NotificationFlagCascade* f : {&_flag_link, &_flag_split, &_flag_tone, &_flag_master, &_flag_disto,
                                           &_flag_level}) {
    f->set_notified(&_flag_globals);
  }
  _flag_globals.set_notified(&_flag_tick);
  _flag_bands.set_notified(&_flag_tick);
  _fbk_line.set_tick_notes(&_flag_tick, &_tick_work);
  for (dsp::ParamInertia& s : _split_smooth_arr) s.set_inertia_time(0.05f);
  _dry_smooth.set_inertia_time(0.002f);
}

GrindaceDsp::~GrindaceDsp() {
  // The host is owned by this object and goes first, while the objects and work buffers still
  // exist.
  delete _host;
  _host = nullptr;
  deallocate_objects();
  _buf->~WorkBufArray();
  std::free(_buf);
}

void GrindaceDsp::set_host(rezi::HostDspInterface& host) {
  // Ownership passes to this object. Setting the same host again must not delete it, and deleting
  // a null pointer on the first call does nothing.
  if (_host != &host) delete _host;
  _host = &host;
}

// The cast to a reference throws std::bad_cast when bkg is not a BkgContainer; _bkg then keeps its
// former value. The container is not deleted by the destructor.
void GrindaceDsp::do_set_bkg(rezi::BkgInterface& bkg) { _bkg = &dynamic_cast<rezi::BkgContainer&>(bkg); }

rezi::BkgInterface* GrindaceDsp::do_get_bkg() const { return _bkg; }

basic::SerializableInterface* GrindaceDsp::do_get_serializer() const {
  return const_cast<GrindaceDsp*>(this);
}

// ---- Initialisation -------------------------------------------------------------------------

int GrindaceDsp::init() {
  // A second init without a restore in between does nothing and reports success.
  if (_init_flag) return 0;
  const int ret = init_steps();
  if (ret != 0) {
    ZOLT_LOG_ERROR("GrindaceDsp::init: failed with code %1%, initialisation undone", ret);
    undo_init();
    return ret;
  }
  // The flag must be up before the call below, because set_sample_freq skips set_sample_freq_tess
  // while it is down.
  _init_flag = true;
  set_sample_freq(_sample_freq);  // a rate given before init reaches every part now
  return 0;
}

int GrindaceDsp::init_steps() {
  // The steps return at the first non-zero code and clean up nothing themselves; init then calls
  // undo_init, which therefore has to cope with any step not having run.
  if (_host == nullptr) return -1;
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  int ret = _host->init();
  if (ret != 0) return ret;
  ret = _splitter.init(_buf);
  if (ret != 0) return ret;
  ret = _input_module.init();
  if (ret != 0) return ret;
  _limiter.set_analysis_time(0.03f);
  for (LevelDetector* d : {&_rms_input, &_rms_output}) {
    d->init(_buf);
    d->set_attack_time(0.1f);
    d->set_hold_time(0.1f);
    d->set_release_time(0.02f);
  }
  for (dsp::Shelf& f : _dc_arr) {
    f.set_freq(5);
    f.set_gain(0);
  }

  auto* tempo = new rezi::ParamTempo("%.2f");
  // The shared pointer takes ownership; _tempo_ptr is a plain observer that undo_init resets, as
  // it does the other parameter pointers.
  ParamSPtr tempo_sp(tempo);
  tempo->init(120, 0, get_time_unit());
  register_param(tempo_sp, -1);
  tempo->set_notified(&_flag_tempo);
  _tempo_ptr = tempo;
  _bypass_ptr = add_param<ParamBypassFlag>(*this, _flag_level, 0.0, 0);
  _drywet_ptr = add_param<ParamDryWet>(*this, _flag_level, 1.0, 0);
  // The dry gain jumps to 0 to agree with the fully wet default of 1.0, without a ramp.
  _dry_smooth.jump(0);
  _master_ptr = add_param<ParamMasterVol>(*this, _flag_master, 1.0, 0);
  _trim_ptr = add_param<ParamInputTrim>(*this, _flag_level, 1.0, 0);
  _link_ptr = add_param<ParamDynLinkFlag>(*this, _flag_link, 0.0, 0);
  _tone_freq_ptr = add_param<ParamToneFrq>(*this, _flag_tone, 5000.0, 0);
  _tone_color_ptr = add_param<ParamToneColor>(*this, _flag_tone, 0.0, 0);
  _disto_amount_ptr = add_param<ParamDistoAmount>(*this, _flag_disto, 0.1, 0);
  for (rezi::ParamReserved*& r : _reserved_arr) r = add_param<rezi::ParamReserved>(*this, _flag_reserved, 0.0, 0);
  for (int i = 0; i < 3; ++i) {
    _split_arr[i] = add_param<ParamBandSplitFrq>(*this, _flag_split, 20480.0, 0, i);
    _split_smooth_arr[i].jump(1.0f);
  }

  // The feedback line comes before the bands, since each band's init receives its address;
  // undo_init restores them in the opposite order.
  ret = _fbk_line.init(*this, *_buf);
  if (ret != 0) return ret;
  for (int b = 0; b < NBR_BANDS; ++b) {
    _band_arr[b].set_switches_note(&_audible_stale);
    _band_arr[b].set_tick_note(&_flag_bands);
    ret = _band_arr[b].init(*this, &_fbk_line, *_buf, b);
    if (ret != 0) return ret;
  }
  // Catches a missing or surplus parameter but not two that changed places. The order of
  // registration matters too: the bank converter addresses the band distortion types by fixed
  // indices, 35, 52, 69 and 86.
  if (get_next_param_id() != NBR_PARAM) {
    ZOLT_LOG_ERROR("GrindaceDsp::init: %1% parameters registered, %2% expected", get_next_param_id(), NBR_PARAM);
    return -1;
  }
  update_can_tempo();

  rezi::EffectDspTools::bind_midi(_host, 0, 0);  // no LFO-phase messages
  ret = init_settings();
  if (ret != 0) return ret;
  // The settings keep their clients across restore: the loader's is listed once.
  basic::SettingClientInterface& loader_settings = *use_metapatch_loader_settings();
  if (use_settings().get_client_pos(loader_settings) < 0) {
    ret = use_settings().register_client(loader_settings);
    if (ret != 0) return ret;
  }

  ret = init_hp();
  if (ret != 0) return ret;
  ret = init_morpher();
  if (ret != 0) return ret;
  ret = init_prog_change(rezi::ZwpbFileHeader::FILE_EXT);
  if (ret != 0) return ret;
  // The container is optional, and init goes on without one. The flag records that the two parts
  // were pushed, and is lowered when undo_init restores the container.
  if (_bkg != nullptr && !_bkg_parts_pushed) {
    _bkg->push(use_preset_morpher_bkg());
    _bkg->push(*use_metapatch_loader_bkg());
    _bkg_parts_pushed = true;
  }
  ret = init_morph_mgr();
  if (ret != 0) return ret;
  // These two go to the manager returned by use_hp_dsp_mgr, after the count check above, so they
  // are not part of NBR_PARAM.
  for (int k = 0; k < 2; ++k) {
    auto* p = new ParamSpectrumDisplay;
    ParamSPtr sp(p);
    use_hp_dsp_mgr().register_param(sp);
    // The qualified name calls the base's init even if the derived class hides or overrides it.
    p->rezi::NormalizedParamInterface::init(1, 0);
    p->set_val(1);
  }

  _bank.set_nbr_prog(NBR_PROG);
  _bank.reserve_memory(StateChunk::RESERVE_NBR_PARAM, StateChunk::RESERVE_NBR_EXTRA, 1024);
  _bank_next.reserve_memory(StateChunk::RESERVE_NBR_PARAM, StateChunk::RESERVE_NBR_EXTRA, 1024);
  _bank_next_flag = false;
  ret = load_default_bank();
  if (ret != 0) return ret;

  // Receivers from before are dropped first, so that a repeated init does not list one twice. The
  // morph manager may be null and is then left out.
  _midi_sync.clear_receivers();
  if (rezi::TessAlgoMgrMultiInterface* mgr = use_morph_algo_mgr()) _midi_sync.register_receiver(*mgr);
  _midi_sync.register_receiver(use_metapatch_loader_dsp()->use_midi_filter());
  // Started last, when no later step can fail: the thread does not run against half-built parts.
  _host->start_bkg_thread();
  return 0;
}

int GrindaceDsp::load_default_bank() {
  const unsigned char* res = nullptr;
  std::int64_t len = 0;
  // A throwing lookup and a null result are brought to the same error path, which makes init fail.
  // The bank that is found still goes through the converter, like any other.
  try {
    res = sys::get_resource("ZWPB", "default_preset_bank", len);
  } catch (const std::exception&) {
    res = nullptr;
  }
  if (res == nullptr) {
    ZOLT_LOG_ERROR("GrindaceDsp: no factory bank resource");
    return -1;
  }
  return rezi::ZwpbFileOp::load_bank_mem(res, len, _bank, do_get_converter(), false);
}

// Undoes init, also a partial one: the instance renders silence until the next init.
void GrindaceDsp::undo_init() {
  _init_flag = false;
  // The background thread stops before anything is restored, so that it does not work on parts
  // being taken down. Host and container are tested because init may have failed for want of a
  // host.
  if (_host != nullptr) _host->stop_bkg_thread();
  if (_bkg != nullptr) _bkg->restore();
  _bkg_parts_pushed = false;
  _midi_sync.clear_receivers();
  restore_morph_mgr();
  restore_tess();
  restore_morpher();
  restore_prog_change();
  restore_hp();
  restore_settings();
  for (BandModule& b : _band_arr) b.restore();
  _fbk_line.restore();
  _rms_input.restore();
  _rms_output.restore();
  _input_module.restore();
  _splitter.restore();
  restore_plugin_internal();
  // The pointers are cleared once the parameters' owner has been restored. set_tempo relies on the
  // null, as it may be called before the next init.
  _tempo_ptr = nullptr;
  _bypass_ptr = nullptr;
  _drywet_ptr = nullptr;
  _master_ptr = nullptr;
  _trim_ptr = nullptr;
  _link_ptr = nullptr;
  _tone_freq_ptr = nullptr;
  _tone_color_ptr = nullptr;
  _disto_amount_ptr = nullptr;
  std::fill(std::begin(_reserved_arr), std::end(_reserved_arr), nullptr);
  std::fill(std::begin(_split_arr), std::end(_split_arr), nullptr);
  // All flags go up so that the next init starts with every parameter due for processing, whatever
  // was consumed before.
  for (rezi::NotificationFlag* f : std::initializer_list<rezi::NotificationFlag*>{
           &_flag_tempo, &_flag_link, &_flag_split, &_flag_tone, &_flag_master, &_flag_disto, &_flag_level,
           &_flag_reserved}) {
    f->set();
  }
  _tick_work = true;
}

void GrindaceDsp::restore() {
  if (!_init_flag) return;
  undo_init();
}

void GrindaceDsp::set_default_state() {
  // Before init the parameter pointers below are null. The values repeat the defaults given in
  // init_steps, so a default changed in one place has to be changed in the other.
  if (!_init_flag) return;
  _tempo_ptr->set_val(120);
  _bypass_ptr->set_val(0);
  _drywet_ptr->set_val(1);
  _dry_smooth.jump(0);
  _master_ptr->set_val(1);
  _trim_ptr->set_val(1);
  _link_ptr->set_val(0);
  _tone_freq_ptr->set_val(5000);
  _tone_color_ptr->set_val(0);
  _disto_amount_ptr->set_val(0.1);
  _fbk_line.set_default_state();
  for (rezi::ParamReserved* r : _reserved_arr) r->set_val(0);
  for (int i = 0; i < 3; ++i) {
    _split_arr[i]->set_val(20480);
    _split_smooth_arr[i].jump(1.0f);
  }
  for (BandModule& b : _band_arr) b.set_default_state();
  clear_buffers();
}

// ---- Host services --------------------------------------------------------------------------

void GrindaceDsp::set_sample_freq(float fs) {
  // Written as a negated condition so that NaN is refused along with infinity, 0 and negative
  // rates; the former rate stays in force.
  if (!(std::isfinite(fs) && fs > 0)) return;
  _sample_freq = fs;
  _limiter.set_sample_freq(fs);
  _rms_input.set_sample_freq(fs);
  _rms_output.set_sample_freq(fs);
  _fft_input.set_sample_freq(fs);
  _fft_output.set_sample_freq(fs);
  if (rezi::TessAlgoMgrMultiInterface* mgr = use_morph_algo_mgr()) mgr->do_set_sample_freq(fs);
  set_sample_freq_morpher(fs);
  if (_init_flag) set_sample_freq_tess(fs);
  // Room is made for the new rate before the bands are switched to it; update_child_sample_freq
  // does not do this itself.
  for (BandModule& b : _band_arr) b.make_room(fs);
  update_child_sample_freq();
}

void GrindaceDsp::update_child_sample_freq() {
  const float fs = _sample_freq;
  _splitter.set_sample_freq(fs);
  // Each module learns the oversampling state before the rate. _ovrspl is the state in use, not
  // the one last asked for, which waits in _ovrspl_req.
  _input_module.notify_oversampling(_ovrspl);
  _input_module.set_sample_freq(fs);
  for (BandModule& b : _band_arr) {
    b.notify_oversampling(_ovrspl);
    b.set_sample_freq(fs);
  }
  for (dsp::ParamInertia& s : _split_smooth_arr) s.set_sample_freq(fs);
  _dry_smooth.set_sample_freq(fs);
  for (dsp::Shelf& f : _dc_arr) {
    f.set_sample_freq(fs);
    f.use_filter().transform_s_to_z();
    f.make_low_shelf();
  }
  _tone_filter.set_sample_freq(fs);
  _fbk_line.set_sample_freq(fs);
  // Tone and split settings depend on the rate, so they are marked as changed although no
  // parameter moved.
  _flag_tone.set();
  _flag_split.set();
  _tick_work = true;
}

rezi::NormalizedParamInterface& GrindaceDsp::get_param_ref(int index) const {
  // The last test covers calls before or during init, when fewer than NBR_PARAM parameters are
  // registered.
  if (index < 0 || index >= NBR_PARAM || index >= get_next_param_id()) {
    throw std::out_of_range("GrindaceDsp::get_param_ref(): index out of range.");
  }
  return use_param(index);
}

double GrindaceDsp::get_property(const char* name) const {
  // A null or unknown name gives 0, which a caller cannot tell from a property that is off, such
  // as can_scaled_val.
  if (name == nullptr) return 0;
  if (std::strcmp(name, "can_mono") == 0) return 1;
  if (std::strcmp(name, "can_scaled_val") == 0) return 0;
  if (std::strcmp(name, "plugin_version") == 0) return 1.32;
  if (std::strcmp(name, "force_chunk_storage") == 0) return 1;
  return 0;
}

std::string GrindaceDsp::get_string_property(const char* name) const {
  return rezi::EffectDspTools::get_string_property(name);
}

void GrindaceDsp::update_can_tempo() { rezi::EffectDspTools::update_can_tempo(_host, _tempo_ptr); }

void GrindaceDsp::clear_buffers() {
  // Nothing is cleared on return: the call only posts the request, also when it comes from
  // set_default_state.
  _clear_req.store(true, std::memory_order_release);
  update_can_tempo();
}

void GrindaceDsp::set_tempo(float bpm) {
  update_can_tempo();
  // A tempo no octave brings into range (0 or less, NaN, infinity) keeps the tempo.
  if (_tempo_ptr == nullptr || !_tempo_ptr->force_host_tempo(bpm)) return;
  // Reached only when the tempo was accepted, so a refused one leaves the LFOs as they run.
  update_tempo_lfos();
  update_tempo_tess();
}

// ---- MIDI input -----------------------------------------------------------------------------

int GrindaceDsp::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) {
  // Like the other MIDI entries below, this passes the message to the receivers registered in
  // init_steps and reports 0 whatever they do with it. After undo_init the list is empty until the
  // next init.
  _midi_sync.do_send_midi_note_on(chn, note, pitch, second, velo, flag);
  return 0;
}

int GrindaceDsp::do_send_midi_note_off(int chn, int note, float velo) {
  _midi_sync.do_send_midi_note_off(chn, note, velo);
  return 0;
}

int GrindaceDsp::do_send_midi_velo(int chn, int note, float velo) {
  _midi_sync.do_send_midi_velo(chn, note, velo);
  return 0;
}

int GrindaceDsp::do_send_midi_pitch_bend(int chn, float bend) {
  _midi_sync.do_send_midi_pitch_bend(chn, bend);
  return 0;
}

int GrindaceDsp::do_send_midi_program_change(int chn, long program) {
  _midi_sync.do_send_midi_program_change(chn, program);
  return 0;
}

int GrindaceDsp::do_send_midi_cc(int chn, int ctrl, int val) {
  _midi_sync.do_send_midi_cc(chn, ctrl, val);
  return 0;
}

int GrindaceDsp::do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) {
  _midi_sync.do_send_midi_chn_cmd(chn, type, data_1, data_2);
  return 0;
}

// ---- Measurement and display ----------------------------------------------------------------

void GrindaceDsp::enable_rms(bool flag) {
  set_meter(METER_RMS, flag);
  for (BandModule& b : _band_arr) b.set_rms_flag(flag);
}

LevelDetector* GrindaceDsp::use_rms_band_level(long band) {
  // The index is checked here, so callers must expect null for a band outside 0 to NBR_BANDS - 1.
  return band >= 0 && band < NBR_BANDS ? _band_arr[band].use_rms_level() : nullptr;
}

LevelDetector* GrindaceDsp::use_rms_band_dynamic(long band) {
  return band >= 0 && band < NBR_BANDS ? _band_arr[band].use_rms_dynamic() : nullptr;
}

LevelDetector* GrindaceDsp::use_rms_band_limiter(long band) {
  return band >= 0 && band < NBR_BANDS ? _band_arr[band].use_rms_limiter() : nullptr;
}

void GrindaceDsp::notify_oversampling(bool flag) {
  // _ovrspl is left alone, so the modules keep their present state until the request is taken up;
  // raising _flag_level also raises the tick flag through the cascade.
  _ovrspl_req.store(flag, std::memory_order_relaxed);
  _flag_level.set();
}

void GrindaceDsp::enable_output_clipping_detection(bool flag) {
  if (flag) {
    _clip_seen.store(false, std::memory_order_relaxed);
    _clip_read.store(false, std::memory_order_relaxed);
  }
  // The release store comes after the clearing above, so a scan that sees detection enabled does
  // not see a clip left from an earlier session.
  _clip_enable.store(flag, std::memory_order_release);
}

bool GrindaceDsp::is_output_clipping() {
  const bool seen = _clip_seen.load(std::memory_order_acquire);
  _clip_read.store(true, std::memory_order_release);
  return seen;
}

void GrindaceDsp::scan_output_clipping(const float* buf_ptr, long nbr_spl) {
  if (_clip_read.load(std::memory_order_acquire)) _clip_seen.store(false, std::memory_order_relaxed);
  if (!_clip_enable.load(std::memory_order_acquire) || _clip_seen.load(std::memory_order_relaxed)) return;
  for (long i = 0; i < nbr_spl; ++i) {
    // Full scale itself counts as clipping, on either side: 1.0 and -1.0 do, 0.999 does not. A NaN
    // compares false and is passed over.
    if (std::fabs(buf_ptr[i]) >= 1.0f) {
      _clip_seen.store(true, std::memory_order_release);
      return;
    }
  }
}
