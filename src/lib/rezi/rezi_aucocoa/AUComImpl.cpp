/*
 * Builds the product's DSP, GUI, MIDI and background objects, binds them to each other through
 * host bridges, and carries lifecycle calls, parameter changes and notifications between them and
 * the Audio Unit host. Construction steps store each new object in a member at once, so that
 * tear_down can free whatever a stopped construction left. Initialize runs init and then
 * set_default_state, and Cleanup undoes them through restore without deleting the objects. A
 * parameter change writes the DSP on the calling thread; off the main thread, its GUI and host
 * work is queued and done later by drain_deferred_changes. Host edits travel as gestures, which
 * notify_change opens and check_automation closes once the parameter's priority is free.
 */
#include "rezi/rezi_aucocoa/AUComImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "direzi/PersistentMouseSettings.h"
#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/Foundation.h"
#include "platform/corefoundation/CFBundle.h"
#include "rezi/BankHandOver.h"
#include "rezi/BkgInterface.h"
#include "rezi/DspInterface.h"
#include "rezi/GuiInterface.h"
#include "rezi/MidiDevSelectorInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PersistentMidiSettings.h"
#include "rezi/PluginEnv.h"
#include "rezi/PluginInfo.h"
#include "rezi/ProductDescriptor.h"
#include "rezi/ProgramSlot.h"
#include "rezi/GuiSetupInterface.h"
#include "rezi/SetupMLAuAutoComp.h"
#include "rezi/SetupMgr.h"
#include "rezi/TimeUnit.h"
#include "rezi/ZwpbFileOp.h"
#include "rezi/rezi_aucocoa/AUComImplRender.h"
#include "rezi/rezi_aucocoa/AUMidiIn.h"
#include "rezi/rezi_aucocoa/AUPlugInCmdInterface.h"
#include "rezi/SettingMgr.h"
#include "rezi/rezi_aucocoa/AUUtil.h"
#include "rezi/rezi_aucocoa/HostDspAUCocoa.h"
#include "rezi/rezi_aucocoa/HostGuiAUCocoa.h"
#include "sys/sys_mac/ResourceManager.h"
#include "sys/sys_mac/VarMac.h"
#include "sys/sys_mac/fnc.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/FileRefOp.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

// Written by hand because atomics cannot be copied, while the vector of records needs copyable
// elements to resize. Each field is copied by its own load and store, so the record as a whole is
// not copied atomically: nothing else may be writing either side meanwhile.
AUComImpl::ParamInfo& AUComImpl::ParamInfo::operator=(const ParamInfo& other) {
  last_value.store(other.last_value.load());
  gesture_closed.store(other.gesture_closed.load());
  au_param = other.au_param;
  au_param_valid.store(other.au_param_valid.load());
  return *this;
}

// ---- construction and teardown steps ---------------------------------------------------------

// Resources one file each in the bundle, the bundle's paths, the idle timer, the product's
// start-up hook and the key-store base paths.
void AUComImpl::set_up_environment() {
  const PluginInfo& info = PluginInfo::use_instance();
  sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_ONE_FILE);
  // This failure comes before the timer is installed, so no callback can be left pointing at a
  // half-built instance.
  if (!PluginEnv::set_plugin_paths(".Macho.Bundle", "shared presets activated")) {
    throw std::runtime_error("Bundle path search failed !");
  }
  // First fires without delay, then every 0.01 s, about 100 times a second. The timer keeps a raw
  // pointer to this instance, which is why tear_down must remove it before the objects go.
  InstallEventLoopTimer(GetCurrentEventLoop(), 0, 0.01 * kEventDurationSecond, NewEventLoopTimerUPP(fx_idle_proc),
                        this, &_idle_timer);
  const ProductDescriptor& product = ProductDescriptor::use_instance();
  if (product.extra_init_plugin != nullptr) product.extra_init_plugin();
  PersistentMidiSettings::set_base_path(info.company_name().c_str());
  direzi::PersistentMouseSettings::get_instance().set_base_path(info.company_name().c_str());
}

// The factory bank into the hand-off buffer; a missing or unreadable bank throws -1. A bank
// read but holding no program is no failure: the instance starts from the DSP's defaults.
void AUComImpl::load_factory_bank() {
  ZOLT_LOG_INFO("load_bank_from_rsc...");
  {
    BankManager bank;
    if (load_bank_from_rsc("static_presets", bank) != 0) {
      ZOLT_LOG_ERROR("AUComImpl : load_bank_from_rsc failed.");
      // A plain int is thrown, so a handler for std::exception does not catch it; callers need a
      // catch-all as well.
      throw -1;
    }
    // Holds one slot or none, and set_default_state tests for emptiness before using it. A bank of
    // 128 programs still gives a single slot, filled from program 0.
    _factory_first_prog.resize((bank.get_nbr_prog() > 0) ? 1 : 0);
    if (!_factory_first_prog.empty()) bank.load(0, _factory_first_prog[0]);
    _bank_buffer.write(bank);
  }
  _param_reorder.init(*_dsp_ptr);
}

void AUComImpl::create_gui_objects() {
  ZOLT_LOG_INFO("new PluginGui...");
  const ProductDescriptor& product = ProductDescriptor::use_instance();
  // Checked before anything is allocated here, so a product without a GUI leaves both pointers
  // null for tear_down.
  if (product.create_gui == nullptr) throw std::runtime_error("AUComImpl::AUComImpl : the product has no GUI.");
  _gui_ptr = product.create_gui();
  _host_gui_ptr = new HostGuiAUCocoa;
  if (PluginInfo::use_instance().is_au_automation_old()) {
    // A GUI without the setup interface only loses the compatibility menu item; construction goes
    // on.
    if (auto* setup_gui = dynamic_cast<GuiSetupInterface*>(_gui_ptr)) {
      ZOLT_LOG_INFO("show au automation compatibility menu item...");
      setup_gui->use_setup_mgr().show_au_automation_compatibility(true);
    } else {
      ZOLT_LOG_WARNING("Warning : Gui class does not inherit from GuiSetupInterface ...");
    }
  }
}

void AUComImpl::hand_bank_over() { offer_bank(*_dsp_ptr, _bank_buffer); }

// May run before the DSP bridge exists: the counts are then just stored, and wire_objects passes
// them on later.
void AUComImpl::set_channel_counts(int nbr_in, int nbr_out) {
  _nbr_input_chan = nbr_in;
  _nbr_output_chan = nbr_out;
  if (_host_dsp_ptr != nullptr) _host_dsp_ptr->keep_channel_counts(nbr_in, nbr_out);
}

// The bridges bound and handed over, the window made and handed to the GUI. What was handed
// over is the receiver's to delete from then on.
void AUComImpl::wire_objects() {
  _host_dsp_ptr->set_plugin(*this);
  _host_dsp_ptr->keep_channel_counts(_nbr_input_chan, _nbr_output_chan);
  _host_gui_ptr->set_plugin(*this);
  _dsp_ptr->set_host(*_host_dsp_ptr);
  // Raised straight after the hand-over, so that if a later step throws, tear_down leaves the
  // bridge to the DSP and does not delete it a second time. The two GUI flags below follow the
  // same rule.
  _dsp_owns_host_flag = true;
  _dsp_ptr->set_gui(*_gui_ptr);
  _gui_ptr->set_host(*_host_gui_ptr);
  _gui_owns_host_flag = true;
  _gui_ptr->set_dsp(*_dsp_ptr);

  ZOLT_LOG_INFO("new direzi::WindowCocoa...");
  _window_ptr = new direzi::WindowCocoa(direzi::Coord2D(100, 100));
  _gui_ptr->set_msg_mgr_ptr(_window_ptr);
  _gui_owns_window_flag = true;

  // valid_index checks against this list's size too, so parameter calls are refused until the list
  // has its count.
  _prio_list.set_nbr_param(_dsp_ptr->get_nbr_param());
}

void AUComImpl::create_midi_objects() {
  ZOLT_LOG_INFO("new MidiMgr...");
  // The cast also gives null for a null DSP pointer. Testing it before the allocations means the
  // failure leaves no MIDI object behind.
  MidiReceiverInterface* receiver = dynamic_cast<MidiReceiverInterface*>(_dsp_ptr);
  if (receiver == nullptr) throw std::runtime_error("AUComImpl::AUComImpl : the DSP receives no MIDI.");
  // Must be the first of the three to be stored: tear_down looks at the dispatcher and the
  // selector only when the manager is set. Should a later allocation throw, the missing ones are
  // still null and deleting them does nothing.
  _midi_mgr_ptr = new MidiMgr;
  _midi_dev_sel_ptr = new AUMidiDevSelComp;
  // This address points inside the selector and is valid only as long as the selector lives;
  // tear_down clears it before deleting the selector.
  _own_midi_in = &_midi_dev_sel_ptr->use_midi_in();
  _midi_dispatcher_ptr = new MidiDevSelDispatcher;
  _midi_mgr_ptr->connect_obj(*receiver, *_dsp_ptr, *_midi_dispatcher_ptr, *_plugin_cmd_ptr);
  _midi_dispatcher_ptr->register_dev_list(*_midi_dev_sel_ptr);
  _midi_dev_sel_ptr->set_midi_mgr(*_midi_mgr_ptr);
}

// From the timer's removal to the parameter order's reset: the DSP (with its bridge), the MIDI
// objects, the priorities, the GUI (with its bridge and window). A bridge or window that a
// construction stopped before handing over is deleted here, once.
void AUComImpl::tear_down() {
  // Views the host still holds outlive the instance: they let go of it and of the GUI.
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl detaching views...");
  // The GUI is closed only when a view is still attached. The binders are borrowed pointers, so
  // they are detached and forgotten here, not deleted.
  if (!_view_arr.empty() && _gui_ptr != nullptr) _gui_ptr->close();
  for (DynObjcCocoaView::Binder* b : _view_arr) b->detach();
  _view_arr.clear();
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl removing fx_idle_proc...");
  _bkg_running = false;
  // The timer goes before the DSP and the GUI, since its callback works on this instance. It is
  // null when construction stopped before installing it.
  if (_idle_timer != nullptr) RemoveEventLoopTimer(_idle_timer);
  _idle_timer = nullptr;
  _inited = false;
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl deleting dsp...");
  // The bridge is deleted separately only when the DSP never took it over; the pointer is cleared
  // in both cases so that it cannot dangle.
  delete _dsp_ptr;
  _dsp_ptr = nullptr;
  if (!_dsp_owns_host_flag) delete _host_dsp_ptr;
  _host_dsp_ptr = nullptr;
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl deleting midi mgr...");
  if (_midi_mgr_ptr != nullptr) {
    // The dispatcher goes before the selector registered with it, and the manager, connected to
    // the dispatcher, goes last.
    delete _midi_dispatcher_ptr;
    _midi_dispatcher_ptr = nullptr;
    _own_midi_in = nullptr;
    delete _midi_dev_sel_ptr;
    _midi_dev_sel_ptr = nullptr;
    delete _midi_mgr_ptr;
    _midi_mgr_ptr = nullptr;
  }
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl releasing all priorities...");
  _prio_list.release_all();
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl deleting gui...");
  delete _gui_ptr;
  _gui_ptr = nullptr;
  if (!_gui_owns_window_flag) delete _window_ptr;
  _window_ptr = nullptr;
  if (!_gui_owns_host_flag) delete _host_gui_ptr;
  _host_gui_ptr = nullptr;
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl reseting param reorder...");
  _param_reorder.reset();
}

// Needs the DSP to exist already, as the two are bound in both directions. A product without a
// background factory leaves the pointer null, which exec_bkg_thread accepts.
void AUComImpl::create_bkg_object() {
  const ProductDescriptor& product = ProductDescriptor::use_instance();
  if (product.create_bkg == nullptr) return;
  _bkg_ptr = product.create_bkg();
  _dsp_ptr->set_bkg(*_bkg_ptr);
  _bkg_ptr->set_dsp(*_dsp_ptr);
}

void AUComImpl::delete_bkg_object() {
  ZOLT_LOG_INFO("AUComImpl::~AUComImpl deleting bkg...");
  delete _bkg_ptr;
  _bkg_ptr = nullptr;
}

// The work runs on the caller's thread. start_bkg_thread and stop_bkg_thread create or join no
// thread; they only switch the flag tested here.
void AUComImpl::exec_bkg_thread() {
  if (_bkg_running && _bkg_ptr != nullptr) _bkg_ptr->process();
}

int AUComImpl::start_bkg_thread() {
  _bkg_running = true;
  return 0;
}

void AUComImpl::stop_bkg_thread() { _bkg_running = false; }

void AUComImpl::attach_view(DynObjcCocoaView::Binder& binder) { _view_arr.push_back(&binder); }

// Removing a binder that is not in the list does nothing, so a detach after tear_down has cleared
// the list is harmless to it.
void AUComImpl::detach_view(DynObjcCocoaView::Binder& binder) {
  _view_arr.erase(std::remove(_view_arr.begin(), _view_arr.end(), &binder), _view_arr.end());
}

// Exceptions stop here and become a status. The codes thrown inside serve only to leave the block:
// each handler returns kAudioUnitErr_FailedInitialization. A failure before undo_flag is raised
// skips restore, because neither init nor set_default_state has begun.
OSStatus AUComImpl::Initialize() {
  ZOLT_LOG_INFO("AUComImpl::Initialize entry...");
  OSStatus result = 0;
  // Set while the objects are being initialised: a failure then undoes what was done, so that
  // the next call starts again from the constructed instance.
  bool undo_flag = false;
  try {
    AUOutputElement* out = _au_base_ptr->GetOutput(0);
    if (out == nullptr) throw OSStatus(kAudioUnitErr_InvalidElement);
    set_channel_counts(_nbr_input_chan, int(out->GetStreamFormat().mChannelsPerFrame));
    ZOLT_LOG_INFO("AUComImpl::Initialize : _nbr_output_chan = %1%", _nbr_output_chan);
    if (_dsp_ptr == nullptr || _gui_ptr == nullptr) throw -1;
    // Two channels of the largest slice are allocated now, ahead of rendering; with a limit of
    // 4096 frames, that is 2 by 4096.
    _finite_in.resize(2, long(_au_base_ptr->GetMaxFramesPerSlice()));
    undo_flag = true;
    init();
    set_default_state();
    undo_flag = false;
    // Set last, so is_inited answers true only after both steps have succeeded.
    _inited = true;
  } catch (const std::runtime_error& e) {
    ZOLT_LOG_ERROR("runtime_error catched in AUComImpl::Initialize : '%1%'", e.what());
    result = kAudioUnitErr_FailedInitialization;
  } catch (const std::bad_alloc&) {
    ZOLT_LOG_ERROR("bad_alloc catched in AUComImpl::Initialize");
    result = kAudioUnitErr_FailedInitialization;
  } catch (...) {
    ZOLT_LOG_ERROR("Unknow exception catched in AUComImpl::Initialize.");
    result = kAudioUnitErr_FailedInitialization;
  }
  if (undo_flag) {
    try {
      restore();
    } catch (...) {
      ZOLT_LOG_ERROR("Unknow exception catched in AUComImpl::Initialize.");
    }
  }
  ZOLT_LOG_INFO("AUComImpl::Initialize SetupMLAuAutoComp...");
  if (PluginInfo::use_instance().is_au_automation_old()) {
    try {
      SetupMLAuAutoComp comp;
      // If reading the mode throws, the flag keeps its earlier value, which is true in a new
      // instance. The outcome of the initialisation is not affected.
      _au_auto_compat_flag = comp.read_mode();
    } catch (...) {
      ZOLT_LOG_ERROR("Unknow exception catched in AUComImpl::Initialize.");
    }
  }
  if (result == 0) {
    ZOLT_LOG_INFO("AUComImpl::Initialize OK.");
  } else {
    ZOLT_LOG_ERROR("AUComImpl::Initialize failed.");
  }
  return result;
}

// Sizes the per-parameter tables from the DSP's count once the DSP is initialised, then brings up
// MIDI and the GUI. Failures are thrown, and Initialize answers them with restore.
void AUComImpl::init() {
  ZOLT_LOG_INFO("AUComImpl::init entry...");
  if (_dsp_ptr == nullptr || _gui_ptr == nullptr) throw -1;
  ZOLT_LOG_INFO("_dsp_ptr->init ()...");
  if (_dsp_ptr->init() != 0) throw std::runtime_error("AUComImpl::init : DSP init failed.");
  // On a repeated initialisation the existing records keep their contents; only added ones start
  // from the defaults, with their gesture closed.
  _param_info_arr.resize(std::size_t(_dsp_ptr->get_nbr_param()));
  // Capacity grows with the product: 300 parameters give 1024 + 2 * 300 = 1624 records.
  _deferred_fifo.set_capacity(get_deferred_fifo_size(_dsp_ptr->get_nbr_param()));
  _prio_list.set_nbr_param(_dsp_ptr->get_nbr_param());
  _param_reorder.init(*_dsp_ptr);
  _automation_pending_flag = false;
  if (_midi_mgr_ptr != nullptr) {
    ZOLT_LOG_INFO("_midi_mgr_ptr->init ()...");
    _midi_mgr_ptr->init();
    _midi_dispatcher_ptr->init();
    _midi_dispatcher_ptr->select_default_dev(true, false);
  }
  ZOLT_LOG_INFO("_gui_ptr->init...");
  init_gui(*_gui_ptr);
  ZOLT_LOG_INFO("_dsp_ptr->use_settings...");
  // The latest setting file, when the user asked for it; a failed load changes no setting.
  if (SettingAutoload* autoload = _dsp_ptr->use_settings().use_autoload()) autoload->execute_autoloading();
  ZOLT_LOG_INFO("AUComImpl::init OK.");
}

void AUComImpl::set_default_state() {
  ZOLT_LOG_INFO("AUComImpl::set_default_state entry...");
  ZOLT_LOG_INFO("_dsp_ptr->set_default_state ()...");
  _dsp_ptr->set_default_state();
  for (int i = 0; i < _dsp_ptr->get_nbr_param(); ++i) {
    // last_value is kept in the unit the host sees: normalised for parameters exposed that way,
    // otherwise the parameter's own value. notify_change applies the same choice.
    const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(i);
    _param_info_arr[std::size_t(i)].last_value = is_exposed_normalized(p) ? p.get_val_norm() : float(p.get_val());
  }
  _sending_begin_flag = false;
  if (_midi_mgr_ptr != nullptr) {
    ZOLT_LOG_INFO("_midi_mgr_ptr->set_default_state ()...");
    _midi_mgr_ptr->set_default_state();
  }
  ZOLT_LOG_INFO("_gui_ptr->set_default_state ()...");
  _gui_ptr->set_default_state();
  AUOutputElement* out = _au_base_ptr->GetOutput(0);
  if (out == nullptr) throw OSStatus(kAudioUnitErr_InvalidElement);
  const double rate = out->GetStreamFormat().mSampleRate;
  ZOLT_LOG_INFO("sample_rate = %1%", int64_t(rate));
  _dsp_ptr->set_sample_freq(float(rate));
  _dsp_ptr->set_sample_freq(float(rate));
  ZOLT_LOG_INFO("AUComImpl : setting program 0.");
  // With no factory program, the state set by the DSP's own set_default_state above simply
  // remains.
  if (_factory_first_prog.empty()) {
    ZOLT_LOG_WARNING("AUComImpl : the factory bank holds no program.");
  } else {
    const ProgramSlot& slot = _factory_first_prog[0];
    _dsp_ptr->set_program_name(slot.get_name());
    _dsp_ptr->do_set_program(slot);
  }
  ZOLT_LOG_INFO("AUComImpl::set_default_state OK.");
}

// The null tests let this run on an instance lacking some of its objects. Nothing is deleted, so
// Initialize can be called again afterwards; exceptions pass to the caller.
void AUComImpl::restore() {
  ZOLT_LOG_INFO("AUComImpl::restore entry...");
  ZOLT_LOG_INFO("_dsp_ptr->restore ()...");
  if (_dsp_ptr != nullptr) _dsp_ptr->restore();
  if (_midi_mgr_ptr != nullptr) {
    ZOLT_LOG_INFO("_midi_mgr_ptr->restore ()...");
    _midi_mgr_ptr->restore();
  }
  ZOLT_LOG_INFO("_gui_ptr->restore ()...");
  if (_gui_ptr != nullptr) _gui_ptr->restore();
  ZOLT_LOG_INFO("AUComImpl::restore OK.");
}

void AUComImpl::Cleanup() {
  ZOLT_LOG_INFO("AUComImpl::Cleanup entry...");
  // Cleared before restore runs, so the instance counts as uninitialised even if restore throws.
  // The host gets no status from this call, and a failure shows only in the log.
  _inited = false;
  bool ok_flag = false;
  try {
    restore();
    ok_flag = true;
  }
  REZI_AU_CATCH_AND_LOG("AUComImpl::Cleanup")
  if (ok_flag) {
    ZOLT_LOG_INFO("AUComImpl::Cleanup OK.");
  } else {
    ZOLT_LOG_ERROR("AUComImpl::Cleanup failed.");
  }
}

// Scope and element are ignored: the DSP's buffers are cleared as a whole, while parameters and
// the program are not touched here.
OSStatus AUComImpl::Reset(AudioUnitScope, AudioUnitElement) {
  ZOLT_LOG_INFO("AUComImpl::Reset...");
  if (_dsp_ptr != nullptr) _dsp_ptr->clear_buffers();
  ZOLT_LOG_INFO("AUComImpl::Reset OK.");
  return 0;
}

// Colons become slashes in a copy, leaving the stored path as it was. With "A:B" stored and "/D"
// as the plug-in directory, the result is "/D/A/B".
std::string AUComImpl::get_plugin_dir() const {
  std::string path = _plugin_path;
  for (char& c : path) {
    if (c == ':') c = '/';
  }
  return sys::VarMac::use_instance().get_plugin_dir() + "/" + path;
}

// An infinite tail tells the host that silent input does not imply silent output, so it should not
// stop rendering on that ground.
Float64 AUComImpl::GetTailTime() const { return std::numeric_limits<Float64>::infinity(); }

// ---- render path -----------------------------------------------------------------------------

bool AUComImpl::do_com_process(int nbr_in, int nbr_out, const AudioBufferList* in_list, AudioBufferList& out_list,
                               long nbr_frames) {
  return process_block(nbr_in, nbr_out, in_list, out_list, nbr_frames);
}

bool AUComImpl::has_host_tempo() const { return _au_base_ptr->GetHostCallbacks().beatAndTempoProc != nullptr; }

void AUComImpl::reread_host_tempo_call(std::uint64_t sets) {
  _au_base_ptr->LoadHostBeatAndTempo(_render_cb_user, _render_cb_tempo);
  // The count kept is the one taken before the load. If the host sets its callbacks again during
  // the load, the counts differ and the next look reads them anew.
  _render_cb_sets = sets;
}

OSStatus AUComImpl::HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 data_1, UInt8 data_2, UInt32 offset) {
  if (_midi_dev_sel_ptr != nullptr) {
    // The full status byte: the message in the upper nibble, the channel (0 to 15) in the lower.
    _midi_dev_sel_ptr->push_back_midi_event((status & 0xF0) | (channel & 0x0F), data_1, data_2, long(offset));
  }
  return 0;
}

// ---- idle timer, gestures, banks --------------------------------------------------------------

bool AUComImpl::check_automation() {
  // Spares the timer a walk through the parameters when no gesture can be open.
  if (!_automation_pending_flag) return false;
  const double now = sys::get_time_stamp();
  bool open_flag = false;
  for (std::size_t i = 0; i < _param_info_arr.size(); ++i) {
    ParamInfo& pi = _param_info_arr[i];
    if (!pi.au_param_valid || pi.gesture_closed) continue;
    if (_prio_list.is_free(int(i), now, 1)) {
      // Uses the address stored when the gesture was opened, so that Begin and End name the same
      // parameter even if the order has been changed in between.
      send_event(kAudioUnitEvent_EndParameterChangeGesture, pi.au_param);
      pi.gesture_closed = true;
    } else {
      open_flag = true;
    }
  }
  // Stays raised while at least one parameter is still held, so the next pass looks again.
  _automation_pending_flag = open_flag;
  return open_flag;
}

int AUComImpl::load_bank_from_rsc(const char* name, BankManager& bank) {
  return ZwpbFileOp::load_bank_rsc(name, bank);
}

// The buffer carries the bank to the render thread, and on the main thread the DSP is also told
// directly. Both preset properties are announced because a host may listen to either one.
void AUComImpl::update_bank_from_gui(const BankManager& bank) {
  _bank_buffer.write(bank);
  if (_dsp_ptr != nullptr && on_gui_thread()) _dsp_ptr->bank_handed_over(bank);
  _plugin_cmd_ptr->property_changed(kAudioUnitProperty_CurrentPreset, kAudioUnitScope_Global, 0);
  _plugin_cmd_ptr->property_changed(kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0);
}

void AUComImpl::update_bank_from_dsp(const BankManager& bank) {
  if (_gui_ptr != nullptr) _gui_ptr->update_bank(bank);
  update_bank_from_gui(bank);
}

void AUComImpl::drain_deferred_changes() {
  // Taken first: the records of that program were all pushed before the flag was raised, so
  // the host hears of its parameters before the preset change.
  const bool preset_flag = _preset_changed_flag.exchange(false, std::memory_order_acquire);
  // Taking the tempo clears it in one step, so one the audio thread writes meanwhile waits for
  // the next pass instead of being lost.
  const float tempo = _gui_tempo.exchange(0.0f, std::memory_order_relaxed);
  if (tempo > 0 && _gui_ptr != nullptr) _gui_ptr->set_tempo(tempo);
  // What is queued now, no more: threads that go on queueing cannot hold the main thread here.
  _deferred_fifo.pop_queued([this](const DeferredChange& ch) {
    // Checked again here, since the parameter count may have changed between the push and this
    // pass.
    if (_dsp_ptr == nullptr || !valid_index(ch.index)) return;
    if (ch.gui_flag && _gui_ptr != nullptr) {
      // The GUI gets the DSP's present value, not the queued one. If 0.2 and then 0.7 were queued
      // for one parameter, both records show 0.7 and the display never steps back.
      _gui_ptr->set_param(ch.index, _dsp_ptr->get_param_ref(ch.index).get_val_norm(), ch.prio);
    }
    // On the main thread this notifies at once; called from another thread it would queue the
    // record again.
    if (ch.host_flag) set_param_host(ch.index, ch.norm);
  });
  if (preset_flag) au_preset_changed("");
}

// ---- parameter roads ---------------------------------------------------------------------------

bool AUComImpl::valid_index(long index) const {
  // Takes a long so that the range is tested before callers narrow the index to int. The smaller
  // of the two counts decides: with 10 DSP parameters and a list of 8, index 8 is refused.
  return _dsp_ptr != nullptr && index >= 0 && index < _dsp_ptr->get_nbr_param() && index < _prio_list.get_nbr_param();
}

bool AUComImpl::is_param_free(int index, int prio) {
  return valid_index(index) && _prio_list.is_free(index, sys::get_time_stamp(), prio);
}

bool AUComImpl::reserve_param(int index, int prio) {
  return valid_index(index) && _prio_list.get(index, sys::get_time_stamp(), prio);
}

void AUComImpl::release_param(int index, int prio) {
  if (valid_index(index)) _prio_list.release(index, prio);
}

// Returns false for a bad index, a value that sanitize_norm turns down, or a parameter whose
// priority is refused; the DSP is then unchanged. True means that the DSP has the value, even if a
// full queue dropped the GUI's record. The host is not told.
bool AUComImpl::set_param_pi(long index, float norm, int prio) {
  if (!valid_index(index) || !NormalizedParamInterface::sanitize_norm(norm)) return false;
  if (!_prio_list.get(int(index), sys::get_time_stamp(), prio)) return false;
  NormalizedParamInterface& p = _dsp_ptr->get_param_ref(int(index));
  p.set_val_norm(norm);
  if (on_gui_thread()) {
    // Reads the value back from the parameter, so the GUI shows what the DSP holds after setting
    // it.
    if (_gui_ptr != nullptr) _gui_ptr->set_param(int(index), p.get_val_norm(), prio);
  } else {
    DeferredChange ch;
    ch.index = int(index);
    ch.norm = norm;
    ch.prio = prio;
    ch.gui_flag = true;
    _deferred_fifo.push(ch);
  }
  return true;
}

bool AUComImpl::host_notification_on() const {
  return _dsp_ptr != nullptr && _dsp_ptr->get_nbr_param() != 0 && _dsp_ptr->get_property("hide_parameters") == 0.0;
}

// Only notifies: the DSP must already hold the value. Nothing is sent or queued while the product
// hides its parameters.
void AUComImpl::set_param_host(long index, float value) {
  if (!valid_index(index) || !std::isfinite(value) || !host_notification_on()) return;
  if (on_gui_thread()) {
    notify_change(int(index), value);
  } else {
    DeferredChange ch;
    ch.index = int(index);
    ch.norm = value;
    ch.host_flag = true;
    _deferred_fifo.push(ch);
  }
}

// Returns true even when the input is refused, so the result does not tell whether the DSP took
// the value. The host is notified independently of the priority's outcome.
bool AUComImpl::set_param_pi_and_host(long index, float norm, int prio) {
  if (!valid_index(index) || !NormalizedParamInterface::sanitize_norm(norm)) return true;
  if (on_gui_thread()) {
    set_param_pi(index, norm, prio);
    set_param_host(index, norm);
    return true;
  }
  // Audio thread: the DSP takes the value now; the GUI and the host hear of it on the main
  // thread, in one deferred record.
  DeferredChange ch;
  ch.index = int(index);
  ch.norm = norm;
  ch.prio = prio;
  // When the priority is refused, the DSP and the GUI are left alone, but the record is still
  // pushed for the host's sake.
  if (_prio_list.get(int(index), sys::get_time_stamp(), prio)) {
    _dsp_ptr->get_param_ref(int(index)).set_val_norm(norm);
    ch.gui_flag = true;
  }
  ch.host_flag = host_notification_on();
  _deferred_fifo.push(ch);
  return true;
}

AudioUnitParameter AUComImpl::make_param_address(int id) const {
  AudioUnitParameter a{};
  a.mAudioUnit = _component_instance;
  a.mParameterID = AudioUnitParameterID(id);
  a.mScope = kAudioUnitScope_Global;
  a.mElement = 0;
  return a;
}

void AUComImpl::send_event(AudioUnitEventType type, const AudioUnitParameter& param) {
  AudioUnitEvent ev{};
  ev.mEventType = type;
  ev.mArgument.mParameter = param;
  // Null sender arguments exclude no listener, so this adapter's own listeners, if registered,
  // hear the event too.
  AUEventListenerNotify(nullptr, nullptr, &ev);
}

// Expects the DSP's own index and maps it to the host's id. For index 4 mapped to id 9, the first
// change sends Begin and ValueChange for 9, and further changes send ValueChange alone until
// check_automation sends End. Before init has sized the records, the call does nothing.
void AUComImpl::notify_change(int index, float value) {
  if (index < 0 || std::size_t(index) >= _param_info_arr.size()) return;
  const int id = _param_reorder.map_nat_2_wrap(index);
  ParamInfo& pi = _param_info_arr[std::size_t(index)];
  const AudioUnitParameter addr = make_param_address(id);
  if (pi.gesture_closed) {
    // Raised only for the duration of the Begin event, so code reached from within that
    // notification can recognise it.
    _sending_begin_flag = true;
    send_event(kAudioUnitEvent_BeginParameterChangeGesture, addr);
    _sending_begin_flag = false;
    // The address is a plain struct, so it is marked invalid while being rewritten and valid only
    // once complete. Changing this order would let a reader on another thread take a half-written
    // address.
    pi.au_param_valid = false;
    pi.gesture_closed = false;
    pi.au_param = addr;
    pi.au_param_valid = true;
  }
  const NormalizedParamInterface& p = _dsp_ptr->get_param_ref(index);
  pi.last_value = (_au_auto_compat_flag && p.get_range_type() == 0) ? value : float(p.get_val());
  send_event(kAudioUnitEvent_ParameterValueChange, addr);
  // Raised last, when the gesture is already recorded as open, so that check_automation finds it
  // and can close it.
  _automation_pending_flag = true;
}

// This call and the two below take the host's id as it is, with no mapping, and leave the gesture
// records alone. check_automation will not close such a gesture: the caller must pair each begin
// with an end.
void AUComImpl::notify_new_api_begin_change(int id) {
  send_event(kAudioUnitEvent_BeginParameterChangeGesture, make_param_address(id));
}

void AUComImpl::notify_new_api_change(int id) { send_event(kAudioUnitEvent_ParameterValueChange, make_param_address(id)); }

void AUComImpl::notify_new_api_end_change(int id) {
  send_event(kAudioUnitEvent_EndParameterChangeGesture, make_param_address(id));
}

bool AUComImpl::is_exposed_normalized(const NormalizedParamInterface& p) const {
  return _au_auto_compat_flag && p.get_range_type() == 0;
}

}  // namespace rezi
