#include "synquell/FBTessalyDsp.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CpuOpt.h"
#include "Effect.h"
#include "FBTessalyBkg.h"
#include "FbtMPCPresetConf.h"
#include "FbtTessAlgoMgr.h"
#include "MixStage.h"
#include "ParamTempo.h"
#include "SampleLoadObj.h"
#include "SynthCore.h"
#include "TotalSampleObject.h"
#include <algorithm>
#include <cstdlib>
#include "rezi/ChunkPluginId.h"
#include "rezi/HostDspInterface.h"
#include "rezi/LfoParamBase.h"
#include "rezi/MidiGuiKbdMgrInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_mac/FileOp.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "zolt/zdbg/Log.h"

namespace {

// The "samples" folder in the resources of the bundle that holds this instance; empty when the
// bundle is not known (a DSP object outside a bundle).
std::string get_bundle_sample_dir() {
  try {
    return sys::VarMac::use_instance().get_plugin_path() + "/Contents/Resources/samples";
  } catch (const std::exception&) {
    return std::string();
  }
}

// Hidden-parameter numbers: the synth core's polyphony, then the keyboard-morph part's five.
enum HiddenParam { HP_POLYPHONY = 0, HP_TESS_MODE, HP_TESS_CHN, HP_TESS_OFFSET, HP_TESS_SENSIT, HP_TESS_TIME };

}  // namespace

FBTessalyDsp::FBTessalyDsp(const char* tempo_text_form)
    : PMorpherDspPart(10000, 30000),
      MPCDspPart(NBR_PARAM, 6),
      _spl_dsp(*this, _sample_banker),
      _preset_st_ld(*this, &use_mpc_mgr(), &use_hp_main_mgr(), _spl_dsp),
      _tempo_text_form(tempo_text_form) {
  void* mem = std::aligned_alloc(64, sizeof(BusArr));
  if (mem == nullptr) throw std::bad_alloc();
  _bus_array = new (mem) BusArr();
  std::memset(static_cast<void*>(_bus_array), 0, sizeof(BusArr));
  try {
    allocate_objects();
  } catch (...) {
    _bus_array->~BusArr();
    std::free(_bus_array);
    throw;
  }
  _output_pin.set_name("Output");
  _output_pin.set_chn_name(0, "Left output");
  _output_pin.set_chn_name(1, "Right output");
  _sample_banker.set_dsp(_spl_dsp);
}

FBTessalyDsp::~FBTessalyDsp() {
  delete _host;
  deallocate_objects();
  _bus_array->~BusArr();
  std::free(_bus_array);
}

void FBTessalyDsp::allocate_objects() {
  try {
    _mix_stage = std::make_unique<MixStage>(*_bus_array);
    _synth_core = std::make_unique<SynthCore>(*this, _freq_unit, *_bus_array);
    _effect = std::make_unique<Effect>(*_bus_array, get_time_unit());
    _tess_algo_mgr = std::make_unique<FbtTessAlgoMgr>();
  } catch (...) {
    deallocate_objects();
    throw;
  }
}

void FBTessalyDsp::deallocate_objects() {
  _tess_algo_mgr.reset();
  _effect.reset();
  _synth_core.reset();
  _mix_stage.reset();
}

void FBTessalyDsp::set_host(rezi::HostDspInterface& host) {
  if (_host != &host) delete _host;
  _host = &host;
}

// ---- Initialisation ---------------------------------------------------------------------------

int FBTessalyDsp::init() {
  if (_init_flag) return 0;
  const int ret = init_steps();
  if (ret != 0) {
    ZOLT_LOG_ERROR("FBTessalyDsp::init: failed with code %1%, initialisation undone", ret);
    undo_init();
    return ret;
  }
  _init_flag = true;
  return 0;
}

int FBTessalyDsp::init_steps() {
  if (_bkg == nullptr) return -1;
  CpuOpt::setup();
  _sample_object = std::make_shared<TotalSampleObject>(*_bkg);
  get_time_unit().set_unit(rezi::TimeUnit::UnitType_BEAT);
  if (_host == nullptr) return -1;
  int ret = _host->init();
  if (ret != 0) return ret;

  ret = init_parameters(_host->get_property("can_tempo") != 0);
  if (ret != 0) return ret;

  // The MIDI manager: its settings under the product's name, the default NRPN map, and NRPN
  // 1216 + i for the phase of LFO i (scalar message 1216 + i).
  if (rezi::MidiMgr* midi = _host->use_midi_interface()) {
    midi->set_persistent_midi_settings(get_string_property("plugin_name").c_str());
    midi->set_default_nrpn_mapping();
    for (long i = 0; i < get_nbr_lfo(); ++i) midi->associate_param(NBR_PARAM + int(i), 99, NBR_PARAM + int(i));
  }

  ret = init_settings();
  if (ret != 0) return ret;
  ret = use_settings().register_client(*use_metapatch_loader_settings());
  if (ret != 0) return ret;

  // Samples: the loader is shared by the audio side and the background object.
  dsp::SplLoadMono& loader = _sample_object->use_spl_loader();
  _spl_dsp.set_spl_loader(loader);
  _spl_dsp.connect_proc_to_bkg_interface(*_bkg);
  _bkg->set_spl_loader(loader);
  _bkg->connect_bkg_to_proc_interface(_spl_dsp);
  const std::string spl_dir = _host->get_plugin_dir() + "/samples";
  _bkg->set_preset_path(FBTessalyBkg::PresetDirLookup_FACTORY, sys::FileOp::conv_path_sys_to_port(spl_dir).c_str());
  // The factory samples also ship inside the bundle: they play where no installed copy is found.
  const std::string bundle_spl_dir = get_bundle_sample_dir();
  if (!bundle_spl_dir.empty()) {
    _bkg->add_search_path(sys::FileOp::conv_path_sys_to_port(bundle_spl_dir).c_str());
  }

  ret = init_prog_change("fbt");
  if (!_bkg_tasks_pushed) {
    _bkg->push(*use_metapatch_loader_bkg());
    _bkg->push(use_preset_morpher_bkg());
    _bkg_tasks_pushed = true;
  }
  if (ret != 0) return ret;
  ret = init_morpher();
  if (ret != 0) return ret;

  init_tess(*_tess_algo_mgr, 1, false);
  _mod_channel.set_src(_trig_velo_filter.use_src(0));
  _mod_channel.check_status();

  _bank.set_nbr_prog(BankConverter::NBR_PROG);
  _bank.reserve_memory(1280, 17812, 1024);
  ret = load_default_bank();
  if (ret != 0) return ret;

  ret = init_mpc(FbtMPCPresetConf::use_preset_conf());
  if (ret != 0) return ret;

  // The keyboard-morph modes morph and mutate programs of this bank, repaired by the checker.
  _tess_algo_mgr->set_preset_consistency(&_preset_consistency);
  _tess_algo_mgr->init(*this, *use_preset_morpher_cmd(), _bank, *use_led_mgr_dsp());

  _midi_receiver.clear_receivers();
  _midi_receiver.register_receiver(*_tess_algo_mgr);
  _midi_receiver.register_receiver(_synth_channel);
  _midi_receiver.register_receiver(use_metapatch_loader_dsp()->use_midi_filter());
  _midi_receiver.register_receiver(use_midi_receiver_mpc());
  _midi_receiver.register_receiver(_trig_velo_filter);
  _midi_receiver.register_receiver(*_synth_core);

  if (_sample_freq > 0) set_sample_freq(_sample_freq);
  _host->start_bkg_thread();
  return 0;
}

int FBTessalyDsp::init_parameters(bool host_tempo_flag) {
  if (_tempo_param != nullptr) return 0;
  auto* tempo = new ParamTempo(_tempo_text_form);
  tempo->init(120, 0, get_time_unit());
  tempo->set_notified(&_tempo_changed);
  tempo->set_can_host_do_tempo(host_tempo_flag);
  register_param(basic::SharedPtr<rezi::NormalizedParamInterface>(tempo), -1);
  _tempo_param = tempo;

  init_hp();
  _synth_core->set_trig_velo_filter(&_trig_velo_filter);
  int ret = _synth_core->init(_mod_channel, use_hp_dsp_mgr());
  if (ret != 0) return ret;
  ret = _mix_stage->init(*this, _mod_channel);
  if (ret != 0) return ret;
  _effect->set_threads(_main_thread, _rendering);
  ret = _effect->init(*this, _mod_channel, _freq_unit);
  if (ret != 0) return ret;
  if (get_next_param_id() != NBR_PARAM) {
    ZOLT_LOG_ERROR("FBTessalyDsp::init: %1% parameters registered, %2% expected", get_next_param_id(), NBR_PARAM);
    return -1;
  }
  return 0;
}

// Undoes what a failed init did, so that the object refuses nothing of a later init and renders
// silence meanwhile.
void FBTessalyDsp::undo_init() {
  if (_host != nullptr) _host->stop_bkg_thread();
  _midi_receiver.clear_receivers();
  if (_bkg != nullptr) _bkg->restore();
  restore_mpc();
  _mod_channel.restore();
  _spl_dsp.restore();
  _preset_st_ld.restore();
  _tess_algo_mgr->restore();
  restore_tess();
  restore_morpher();
  restore_prog_change();
  _sample_banker.restore();
  _sample_object.reset();
  restore_hp();
  restore_settings();
  restore_fbt_params();
  restore_plugin_internal();
  _tempo_param = nullptr;
}

void FBTessalyDsp::restore() {
  if (!_init_flag) return;
  _init_flag = false;
  undo_init();
}

void FBTessalyDsp::set_default_state() {
  if (_tempo_param != nullptr) _tempo_param->set_val(120);
  clear_buffers();
  if (_tempo_param == nullptr) return;
  _synth_core->set_default_state();
  _mix_stage->set_default_state();
  _effect->set_default_state();
}

int FBTessalyDsp::load_default_bank() {
  // Parsed once: the file's bytes are not kept once the bank holds them.
  sys::ResourceManager::ByteArray res;
  try {
    sys::copy_resource("ZWPB", "default_preset_bank", res);
  } catch (...) {
    res.clear();
  }
  if (res.empty()) {
    ZOLT_LOG_ERROR("FBTessalyDsp: no factory bank resource");
    return -1;
  }
  // At init, before the audio thread renders: both sides start from the factory bank.
  const int ret = rezi::ZwpbFileOp::load_bank_mem(res.data(), std::int64_t(res.size()), _bank, nullptr, false);
  if (ret == 0) {
    _sample_banker.reports_new_bank(_bank);
    // The main thread's copy is made when first asked for (a state saved).
    std::vector<rezi::ProgramSlot>().swap(_bank_main.use_prog_list());
    _bank_changed_flag.store(true, std::memory_order_relaxed);
  }
  return ret;
}

// ---- Host services ----------------------------------------------------------------------------

void FBTessalyDsp::set_sample_freq(float fs) {
  if (!(fs > 0) || !std::isfinite(fs)) return;
  _sample_freq = fs;
  _tess_algo_mgr->do_set_sample_freq(fs);
  if (!_init_flag && _tempo_param == nullptr) return;
  set_sample_freq_tess(fs);
  set_sample_freq_morpher(fs);
  _synth_core->set_sample_freq(fs);
  _synth_core->update_sample_freq();
  _mix_stage->set_sample_freq(fs);
  _effect->set_sample_freq(fs);
}

rezi::NormalizedParamInterface& FBTessalyDsp::get_param_ref(int index) const {
  if (index < 0 || index >= get_next_param_id() || index >= NBR_PARAM) {
    throw std::out_of_range("FBTessalyDsp::get_param_ref(): index out of range.");
  }
  return use_param(index);
}

void FBTessalyDsp::send_scalar_msg(int index, float value) {
  const long lfo = long(index) - NBR_PARAM;
  if (index < NBR_PARAM || lfo >= get_nbr_lfo() || !std::isfinite(value)) return;
  use_lfo(lfo).set_phase(value == 1.0f ? 0.0f : value);
}

void FBTessalyDsp::update_bank(basic::LockFreeBuffer<rezi::BankManager>& buffer) {
  // The bank was built on the main thread: its programs are swapped in, never copied here, and
  // what they replace goes back to the buffer's writer. The count of hand-overs read before the
  // take: seeing it means the take got that hand-over's bank or a later one.
  const std::uint64_t epoch = _handed_epoch.load(std::memory_order_acquire);
  const bool taken = buffer.read_with([this](rezi::BankManager& fresh) {
    _bank_next.use_prog_list().swap(fresh.use_prog_list());
  });
  if (taken) {
    _bank_next_flag = true;
    _bank_next_epoch = epoch;
  }
  apply_next_bank();
}

void FBTessalyDsp::apply_next_bank() {
  if (!_bank_next_flag) return;
  _bank_swapping_flag.store(true, std::memory_order_seq_cst);
  if (_bank_reading_flag.load(std::memory_order_seq_cst)) {
    _bank_swapping_flag.store(false, std::memory_order_release);
    return;  // the main thread is copying the bank: next block
  }
  _bank.use_prog_list().swap(_bank_next.use_prog_list());
  _bank_next_flag = false;
  _live_epoch.store(_bank_next_epoch, std::memory_order_release);
  _bank_changed_flag.store(true, std::memory_order_release);
  _bank_swapping_flag.store(false, std::memory_order_release);
  _sample_banker.reports_new_bank(_bank);
}

// Main thread, the adapter having just put the bank in the buffer. The restore's own bank
// (_bank_main itself, coming back through the host bridge) is counted by read_from_memory.
void FBTessalyDsp::bank_handed_over(const rezi::BankManager& bank) {
  if (!_init_flag || &bank == &_bank_main) return;
  _bank_main = bank;
  count_bank_handed_over();
}

// Main thread, after the bank's write to the buffer.
void FBTessalyDsp::count_bank_handed_over() {
  ++_handed_count;
  _handed_epoch.store(_handed_count, std::memory_order_release);
}

void FBTessalyDsp::refresh_main_bank() const {
  // A bank handed over and not live yet is the instance's bank already.
  if (_live_epoch.load(std::memory_order_acquire) < _handed_count) return;
  if (!_bank_changed_flag.exchange(false, std::memory_order_acq_rel)) return;
  _bank_reading_flag.store(true, std::memory_order_seq_cst);
  while (_bank_swapping_flag.load(std::memory_order_seq_cst)) std::this_thread::yield();
  _bank_main = _bank;
  _bank_reading_flag.store(false, std::memory_order_release);
}

const rezi::BankManager& FBTessalyDsp::use_bank() const {
  refresh_main_bank();
  return _bank_main;
}

double FBTessalyDsp::get_property(const char* name) const {
  if (name == nullptr) return 0;
  if (std::strcmp(name, "can_mono") == 0) return 1;
  if (std::strcmp(name, "plugin_version") == 0) return 1.32;
  return 0;
}

std::string FBTessalyDsp::get_string_property(const char* name) const {
  if (name == nullptr) return "";
  if (std::strcmp(name, "plugin_name") == 0) return "Synquell";
  if (std::strcmp(name, "manufacturer") == 0) return "Zolt Werks";
  if (std::strcmp(name, "plugin_category") == 0) return "instrument";
  return "";
}

void FBTessalyDsp::clear_buffers() {
  _clear_pending.store(true, std::memory_order_release);
  if (_tempo_param != nullptr && _host != nullptr) {
    _tempo_param->set_can_host_do_tempo(_host->get_property("can_tempo") != 0);
  }
}

void FBTessalyDsp::set_tempo(float bpm) {
  // A tempo that cannot be folded into 60..240 keeps the previous one.
  if (!std::isfinite(bpm) || !(bpm > 0) || _tempo_param == nullptr) return;
  if (_host != nullptr) _tempo_param->set_can_host_do_tempo(_host->get_property("can_tempo") != 0);
  double t = bpm;
  while (t < ParamTempo::MIN_BPM) t *= 2;
  while (t > ParamTempo::MAX_BPM) t *= 0.5;
  if (float(t) == _last_host_tempo && float(get_time_unit().get_tempo()) == float(t)) return;
  _last_host_tempo = float(t);
  _tempo_param->force_tempo(float(t));
  update_tempo_lfos();
  update_tempo_tess();
}

void FBTessalyDsp::do_set_bkg(rezi::BkgInterface& bkg) {
  _bkg = &dynamic_cast<FBTessalyBkg&>(bkg);  // std::bad_cast for another object, _bkg unchanged
}

rezi::BkgInterface* FBTessalyDsp::do_get_bkg() const { return _bkg; }

basic::SerializableInterface* FBTessalyDsp::do_get_serializer() const {
  return const_cast<FBTessalyDsp*>(this);
}

rezi::BankConverterInterface* FBTessalyDsp::do_get_converter() const {
  return const_cast<BankConverter*>(&_converter);
}

void FBTessalyDsp::set_synth_channel(int chn) {
  _synth_channel.set_channel((chn >= 0 && chn < 16) ? chn : -1);
}

void FBTessalyDsp::notify_trig_mode(int mode) {
  _trig_velo_filter.set_trig_mode(mode);
  notify_poly_mode_mpc(mode == 0);
}

void FBTessalyDsp::set_gui_kbd_mgr(rezi::MidiGuiKbdMgrInterface* mgr_ptr) {
  // Returns once no MIDI call can still be using the previous manager.
  _gui_kbd_mgr.store(mgr_ptr, std::memory_order_seq_cst);
  while (_gui_kbd_in_use.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
  _synth_core->set_gui_kbd_mgr(mgr_ptr);
}

void FBTessalyDsp::set_ovrspl(int ovrspl) {
  _ovrspl.store(ovrspl >= 2 ? 2 : 1, std::memory_order_relaxed);
  _ovrspl_change_pending.store(true, std::memory_order_release);
}

void FBTessalyDsp::register_fbt_param(rezi::NormalizedParamInterface* param_ptr, FullFbtParamBase* fbt_ptr) {
  _fbt_params.emplace(param_ptr, fbt_ptr);
}

FullFbtParamBase* FBTessalyDsp::get_fbt_param(rezi::NormalizedParamInterface* param_ptr) const {
  const auto it = _fbt_params.find(param_ptr);
  return it == _fbt_params.end() ? nullptr : it->second;
}

// ---- Programs -----------------------------------------------------------------------------------

void FBTessalyDsp::do_set_program(const rezi::ProgramSlot& prog) {
  if (_tempo_param == nullptr) return;
  _preset_st_ld.set_program(prog);
  if (_main_thread.is_current() && !_rendering.is_current()) complete_sample_load();
}

// A delay set on the audio thread (or on any but the main thread) asks for its ring there; the
// next idle pass makes it.
void FBTessalyDsp::make_delay_rings() {
  if (_init_flag && _effect != nullptr && !_rendering.is_current()) _effect->make_delay_rings();
}

// What the audio thread's next blocks and the idle timer's loader passes would do, done here:
// the queued program samples are taken, the loader loads them, its replies give the oscillators
// their samples (and the editor their names). A sample that cannot be loaded fails at once; 4 s
// bound a file system that answers too slowly. The audio side is taken for the hand-over only,
// not while the loader reads files.
void FBTessalyDsp::complete_sample_load() {
  if (!_init_flag || _bkg == nullptr) return;
  // The real clock: a host may drive the plug-in's up-time clock by hand.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  for (;;) {
    int expected = AudioSide_FREE;
    while (!_audio_side.compare_exchange_weak(expected, AudioSide_MAIN, std::memory_order_acquire)) {
      expected = AudioSide_FREE;
      std::this_thread::yield();  // a block is rendering: it ends soon
    }
    _spl_dsp.check_events();
    const bool pending = _spl_dsp.is_osc_sample_pending();
    _audio_side.store(AudioSide_FREE, std::memory_order_release);
    if (!pending || std::chrono::steady_clock::now() > deadline) return;
    _bkg->process();
  }
}

void FBTessalyDsp::do_get_program(rezi::ProgramSlot& prog) {
  if (_tempo_param == nullptr) return;
  _preset_st_ld.get_program(prog);
  prog.set_name(get_program_name());
}

// ---- Samples --------------------------------------------------------------------------------------

void FBTessalyDsp::do_set_osc_sample_data(int osc, const SampleLoadObj& obj) {
  _synth_core->set_sample_data(osc, obj);
}

void FBTessalyDsp::do_clear_osc_sample_data(int osc) { _synth_core->remove_sample_data(osc); }

// ---- MIDI ---------------------------------------------------------------------------------------

int FBTessalyDsp::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) {
  _midi_receiver.do_send_midi_note_on(chn, note, pitch, second, velo, flag);
  with_gui_kbd([note](rezi::MidiGuiKbdMgrInterface& kbd) { kbd.note_on_auto(note); });
  return 0;
}

int FBTessalyDsp::do_send_midi_note_off(int chn, int note, float velo) {
  _midi_receiver.do_send_midi_note_off(chn, note, velo);
  with_gui_kbd([note](rezi::MidiGuiKbdMgrInterface& kbd) { kbd.note_off_auto(note); });
  return 0;
}

int FBTessalyDsp::do_send_midi_velo(int chn, int note, float velo) {
  return _midi_receiver.do_send_midi_velo(chn, note, velo);
}

int FBTessalyDsp::do_send_midi_pitch_bend(int chn, float bend) {
  return _midi_receiver.do_send_midi_pitch_bend(chn, bend);
}

int FBTessalyDsp::do_send_midi_program_change(int chn, long program) {
  return _midi_receiver.do_send_midi_program_change(chn, program);
}

int FBTessalyDsp::do_send_midi_cc(int chn, int ctrl, int value) {
  _midi_receiver.do_send_midi_cc(chn, ctrl, value);
  if (ctrl == 1) {
    with_gui_kbd([value](rezi::MidiGuiKbdMgrInterface& kbd) { kbd.set_mod_wheel_auto(float(value) * 0.0078125f); });
  }
  return 0;
}

int FBTessalyDsp::do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) {
  return _midi_receiver.do_send_midi_chn_cmd(chn, type, data_1, data_2);
}

// ---- Rendering ------------------------------------------------------------------------------------

void FBTessalyDsp::do_process_replacing(float** out, const float**, long nbr_frames, bool) {
  _mix_output = false;
  process_block(out, nbr_frames, false);
}

void FBTessalyDsp::do_process_mix(float** out, const float**, long nbr_frames, bool) {
  _mix_output = true;
  process_block(out, nbr_frames, true);
}

void FBTessalyDsp::process_block(float** out, long nbr_frames, bool mix_flag) {
  const zolt::sys::RenderingThread::Scope rendering(_rendering);
  int expected = AudioSide_FREE;
  if (!_audio_side.compare_exchange_strong(expected, AudioSide_RENDER, std::memory_order_acquire)) {
    // The main thread is handing samples over: this block is silence, its MIDI goes nowhere.
    if (!mix_flag && nbr_frames > 0 && out != nullptr) {
      for (int c = 0; c < 2; ++c) {
        if (out[c] != nullptr && (c == 0 || (_host != nullptr && _host->is_output_connected(0, 1)))) {
          std::fill(out[c], out[c] + nbr_frames, 0.0f);
        }
      }
    }
    _midi_receiver.end_block();
    return;
  }
  process_block_owned(out, nbr_frames, mix_flag);
  _audio_side.store(AudioSide_FREE, std::memory_order_release);
}

void FBTessalyDsp::process_block_owned(float** out, long nbr_frames, bool mix_flag) {
  if (nbr_frames <= 0 || out == nullptr || out[0] == nullptr) {
    _midi_receiver.end_block();
    return;
  }
  const bool stereo = _host != nullptr && _host->is_output_connected(0, 1) && out[1] != nullptr;
  if (!_init_flag) {
    // Not initialised (or a failed init): silence, and the queued MIDI goes nowhere.
    if (!mix_flag) {
      std::fill(out[0], out[0] + nbr_frames, 0.0f);
      if (stereo) std::fill(out[1], out[1] + nbr_frames, 0.0f);
    }
    _midi_receiver.end_block();
    return;
  }
  apply_next_bank();  // a bank taken while the main thread was copying the bank
  use_metapatch_loader_dsp()->post_load_check();
  if (_ovrspl_change_pending.exchange(false, std::memory_order_acquire)) {
    _synth_core->set_ovrspl(_ovrspl.load(std::memory_order_relaxed));
    _synth_core->update_sample_freq();
    _synth_core->clear_buffers();
  }
  if (_panic_pending.exchange(false, std::memory_order_acquire)) _midi_receiver.sync_midi_all_notes_off();
  // What the user played on the editor's keyboard since the last block, at its start.
  // Marked busy like the note reports, so that clearing the link waits for its end.
  with_gui_kbd([](rezi::MidiGuiKbdMgrInterface& kbd) { kbd.process_user_midi(); });
  _spl_dsp.check_events();
  if (_clear_pending.load(std::memory_order_acquire)) sync_clear_buffers();

  // Events stamped beyond the block are clamped into it: they take effect on its last frame.
  const long last_frame = nbr_frames - 1;
  long pos = 0;
  while (pos < nbr_frames) {
    long len = std::min<long>(nbr_frames - pos, MAX_SUB_BLOCK);
    // The keyboard-morph settings changed since the last sub-block (the start-up values of a new
    // instance, a restored state) decide about the notes of this one, from its first frame on.
    if (rezi::TessParamMgr* tess = use_tess_param_mgr()) tess->tick();
    while (!_midi_receiver.is_queue_empty()) {
      const long stamp = std::min(_midi_receiver.get_next_time_stamp(), last_frame);
      const long d = stamp - _midi_receiver.get_position();
      if (d > 0) {
        len = std::min(len, d);
        break;
      }
      _midi_receiver.process_next_event();
    }
    tick(len);
    if (stereo) {
      float* sub_out[2] = {out[0] + pos, out[1] + pos};
      process_frame_stereo(sub_out, len);
    } else {
      process_frame_mono(out[0] + pos, len);
    }
    _trig_velo_filter.touch();
    pos += len;
  }
  _midi_receiver.end_block();
  if (_synth_core->has_generated_sound()) _synth_core->reset_generated_sound_flag();
}

void FBTessalyDsp::tick(long nbr_spl) {
  _tess_algo_mgr->do_tick(nbr_spl);
  tick_tess(int(nbr_spl));
  tick_morpher(int(nbr_spl));
  _midi_receiver.advance_position(nbr_spl);
  update_param();
}

void FBTessalyDsp::update_param() {
  if (_tempo_changed()) {
    _tempo_changed.reset();
    update_tempo_lfos();
  }
}

void FBTessalyDsp::process_frame_stereo(float** out, long nbr_spl) {
  _mix_stage->process_block_pre(nbr_spl);
  _synth_core->set_sub_usage_from_mixer(_mix_stage->is_using_sub());
  _synth_core->process_block(nbr_spl);
  _mix_stage->process_block(nbr_spl);
  _effect->process_block_stereo(nbr_spl);
  const float* l = &(*_bus_array)[0][0];
  const float* r = &(*_bus_array)[1][0];
  if (_mix_output) {
    dsp::BasicMixing::mix_2_2(out[0], out[1], l, r, nbr_spl);
  } else {
    dsp::BasicMixing::copy_2_2(out[0], out[1], l, r, nbr_spl);
  }
}

void FBTessalyDsp::process_frame_mono(float* out, long nbr_spl) {
  _mix_stage->process_block_pre(nbr_spl);
  _synth_core->set_sub_usage_from_mixer(_mix_stage->is_using_sub());
  _synth_core->process_block(nbr_spl);
  _mix_stage->process_block(nbr_spl);
  _effect->process_block_mono(nbr_spl);
  const float* l = &(*_bus_array)[0][0];
  if (_mix_output) {
    dsp::BasicMixing::mix_1_1(out, l, nbr_spl);
  } else {
    dsp::BasicMixing::copy_1_1(out, l, nbr_spl);
  }
}

void FBTessalyDsp::sync_clear_buffers() {
  _clear_pending.store(false, std::memory_order_relaxed);
  update_param();
  for (int row = 0; row < 13; ++row) CpuOpt::clear(&(*_bus_array)[row][0], 128);
  _synth_core->clear_buffers();
  _mix_stage->clear_buffers();
  _effect->clear_buffers();
}

// ---- Host state -----------------------------------------------------------------------------------

std::int64_t FBTessalyDsp::get_object_size() const { return StateChunk::get_max_size(); }

void FBTessalyDsp::read_state_tess(FbtStateTess& tess) const {
  auto& hp = const_cast<FBTessalyDsp*>(this)->use_hp_dsp_mgr();
  const int nbr_hp = hp.get_nbr_param();
  auto val = [&](int n) { return n < nbr_hp ? hp.use_param_ref(n).get_val() : 0.0; };
  tess._kbd_midi_chn = val(HP_TESS_CHN);
  tess._kbd_mode = val(HP_TESS_MODE);
  tess._kbd_sensit = float(val(HP_TESS_SENSIT));
  tess._kbd_offset = val(HP_TESS_OFFSET);
  tess._kbd_time = float(val(HP_TESS_TIME));
  tess._midi_chn = get_synth_channel();
  tess._oversampling = get_ovrspl();
}

int FBTessalyDsp::write_to_memory(std::uint8_t* data) const {
  if (!_init_flag) return -1;
  auto* self = const_cast<FBTessalyDsp*>(this);
  rezi::ProgramSlot cur;
  cur.set_name(get_program_name());
  self->do_get_program(cur);
  FbtStateTess tess;
  read_state_tess(tess);
  return FbtStateCodec::write_state(data, long(get_object_size()), cur, use_bank(), tess);
}

void FBTessalyDsp::apply_state_tess(const FbtStateTess& tess) {
  const int nbr_hp = use_hp_dsp_mgr().get_nbr_param();
  auto set = [&](int n, double v) {
    if (n >= nbr_hp || !std::isfinite(v)) return;
    rezi::NormalizedParamInterface& param = use_hp_dsp_mgr().use_param_ref(n);
    use_hp_dsp_cmd().set_param(n, param.normalize_val(v));
    param.keep_val_exact(v);
  };
  set(HP_TESS_CHN, tess._kbd_midi_chn);
  set(HP_TESS_MODE, tess._kbd_mode);
  set(HP_TESS_SENSIT, tess._kbd_sensit);
  set(HP_TESS_OFFSET, tess._kbd_offset);
  set(HP_TESS_TIME, tess._kbd_time);
  set_synth_channel(tess._midi_chn);
  set_ovrspl(tess._oversampling <= 1 ? 1 : 2);
}

int FBTessalyDsp::read_from_memory(const std::uint8_t* data, std::int64_t nbr_bytes) {
  // A block longer than any state this instrument writes is not one of its states.
  if (!_init_flag || data == nullptr || nbr_bytes <= 0 || nbr_bytes > get_object_size()) {
    ZOLT_LOG_ERROR("FBTessalyDsp: host state of %1% bytes refused", nbr_bytes);
    return -1;
  }
  // Everything is read into temporaries first: a block that does not read changes nothing.
  FbtStateData state;
  const int ret = FbtStateCodec::read_state(data, long(nbr_bytes), state);
  if (ret != 0) {
    ZOLT_LOG_ERROR("FBTessalyDsp: host state refused (code %1%, %2% bytes)", ret, nbr_bytes);
    return ret;
  }
  if (state._has_cur_prog) {
    set_program_name(state._cur_prog.get_name());
    do_set_program(state._cur_prog);
  }
  // The audio thread takes the bank through the host's buffer (and the sample banker learns it
  // there); the main thread keeps it as the instance's bank meanwhile.
  _bank_main.use_prog_list().swap(state._bank.use_prog_list());
  if (_host != nullptr) {
    _host->update_bank(_bank_main);
    count_bank_handed_over();
  }
  apply_state_tess(state._tess);
  return 0;
}
