#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeMpscFifo.h"
#include "platform/carbon/events/CarbonEvents.h"
#include "platform/coreaudio/AUBase.h"
#include "rezi/BankManager.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/ParamReorder.h"
#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"
#include "rezi/ParamPriority.h"
#include "zolt/sys/CreatorThread.h"

namespace direzi {
class WindowCocoa;
}

namespace rezi {

class AUMidiDevSelComp;
class AUMidiIn;
class AUPlugInCmdInterface;
class BkgInterface;
class DspInterface;
class GuiInterface;
class HostDspAUCocoa;
class HostGuiAUCocoa;
class MidiDevSelDispatcher;
class MidiMgr;
class NormalizedParamInterface;
class ProgramSlot;

// The Audio Unit adapter: builds the product's objects, and turns the component's host calls
// into calls on them.
class AUComImpl {
public:
  // The host-notification record of one parameter. Read from any thread, written on the main
  // thread.
  class ParamInfo {
  public:
    ParamInfo() = default;
    ParamInfo(const ParamInfo& other) { *this = other; }
    ParamInfo& operator=(const ParamInfo& other);

    std::atomic<float> last_value{0.0f};
    std::atomic<bool> gesture_closed{true};
    AudioUnitParameter au_param{};
    std::atomic<bool> au_param_valid{true};
  };

  // A MIDI-bound controller's (or another audio-thread source's) GUI and host work, done on the
  // main thread by the idle timer. Pushed from every thread but the main one: the host's render
  // thread (MIDI, and automation a host sends from it) and any other thread a host automates
  // from; a full queue drops the record, the DSP keeps the value. Initialisation sizes it for
  // two whole programs on top of the ordinary traffic. The preset change of a program set off
  // the main thread goes through a flag of its own, which is never dropped.
  struct DeferredChange {
    int index = 0;
    float norm = 0;
    int prio = 0;
    bool gui_flag = false;
    bool host_flag = false;
  };
  static constexpr int64_t DEFERRED_FIFO_SIZE = 1024;
  static int64_t get_deferred_fifo_size(int nbr_param) { return DEFERRED_FIFO_SIZE + 2 * int64_t(nbr_param); }

  AUComImpl(ComponentInstance ci, AUBase* au_base_ptr, AUPlugInCmdInterface* plugin_cmd_ptr);
  ~AUComImpl();
  AUComImpl(const AUComImpl&) = delete;
  AUComImpl& operator=(const AUComImpl&) = delete;

  // Lifecycle.
  OSStatus Initialize();
  void init();
  void set_default_state();
  void restore();
  void Cleanup();
  OSStatus Reset(AudioUnitScope scope, AudioUnitElement element);
  std::string get_plugin_dir() const;
  bool is_inited() const { return _inited; }
  // The views made for this instance (main thread). The destructor detaches those still alive.
  void attach_view(DynObjcCocoaView::Binder& binder);
  void detach_view(DynObjcCocoaView::Binder& binder);
  GuiInterface* get_gui_ptr() const { return _gui_ptr; }
  DspInterface* get_dsp_ptr() const { return _dsp_ptr; }
  BkgInterface* get_bkg_ptr() const { return _bkg_ptr; }
  MidiMgr* use_midi_mgr() const { return _midi_mgr_ptr; }
  AUMidiDevSelComp* use_midi_dev_sel() const { return _midi_dev_sel_ptr; }
  Float64 GetTailTime() const;
  bool SupportsTail() const { return true; }

  // Render path (audio thread).
  // False (and the output cleared) when the block could not be rendered. The lists are the
  // render's own, as AUBase::DoRender prepares them: the frame count within the slice limit and
  // every buffer holding data the frames long; nbr_in and nbr_out are the lists' counts (0 for
  // no input list). process_block is the same, inline (AUComImplRender.h) in the effect's
  // render; do_com_process is it out of line.
  bool do_com_process(int nbr_in, int nbr_out, const AudioBufferList* in_list, AudioBufferList& out_list, long nbr_frames);
  bool process_block(int nbr_in, int nbr_out, const AudioBufferList* in_list, AudioBufferList& out_list, long nbr_frames);
  void update_tempo(long nbr_frames);
  // Inline, as are the connection looks: the DSP asks them at every call.
  bool get_tempo(double& tempo) {
    Float64 t = 0;
    if (_au_base_ptr->CallHostBeatAndTempo(nullptr, &t) != 0) return false;
    tempo = t;
    return true;
  }
  // The host's callbacks carry a beat-and-tempo call.
  bool has_host_tempo() const;
  OSStatus HandleMidiEvent(UInt8 status, UInt8 channel, UInt8 data_1, UInt8 data_2, UInt32 offset);
  bool is_input_connected(int channel) const {
    if (_nbr_input_chan == 0) return false;
    if (channel == 1) return _nbr_input_chan == 2;
    return true;
  }
  bool is_output_connected(int channel) const {
    if (_nbr_output_chan == 0) return false;
    if (channel == 1) return _nbr_output_chan == 2;
    return true;
  }

  // Idle timer, gestures and banks (main thread).
  static void fx_idle_proc(EventLoopTimerRef timer, void* user_data);
  bool check_automation();
  int start_bkg_thread();
  void stop_bkg_thread();
  void exec_bkg_thread();
  // The product's background object, when it has one, bound to the DSP; and its deletion.
  void create_bkg_object();
  void delete_bkg_object();
  static int load_bank_from_rsc(const char* name, BankManager& bank);
  void update_bank_from_gui(const BankManager& bank);
  void update_bank_from_dsp(const BankManager& bank);
  void drain_deferred_changes();

  // Parameter roads.
  bool is_param_free(int index, int prio);
  bool reserve_param(int index, int prio);
  void release_param(int index, int prio);
  bool set_param_pi(long index, float norm, int prio);
  void set_param_host(long index, float value);
  bool set_param_pi_and_host(long index, float norm, int prio);
  void notify_change(int index, float value);
  void notify_new_api_begin_change(int id);
  void notify_new_api_change(int id);
  void notify_new_api_end_change(int id);
  ParamReorder& use_param_reorder() { return _param_reorder; }
  ParamPriorityList& use_prio_list() { return _prio_list; }

  // Host parameters.
  OSStatus GetParameterList(AudioUnitScope scope, AudioUnitParameterID* list, UInt32& count);
  OSStatus GetParameterInfo(AudioUnitScope scope, AudioUnitParameterID id, AudioUnitParameterInfo& info);
  OSStatus GetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32& value);
  OSStatus SetParameter(AudioUnitParameterID id, AudioUnitScope scope, AudioUnitElement element, Float32 value,
                        UInt32 offset);
  void string_from_value(AudioUnitParameterStringFromValue& rec);
  void value_from_string(AudioUnitParameterValueFromString& rec);
  int get_nbr_visible_param() const;

  // Properties and formats.
  OSStatus GetPropertyInfo(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, UInt32& size,
                           Boolean& writable);
  OSStatus GetProperty(AudioUnitPropertyID id, AudioUnitScope scope, AudioUnitElement element, void* data);
  OSStatus ChangeStreamFormat(AudioUnitScope scope, AudioUnitElement element, const CAStreamBasicDescription& prev,
                              const CAStreamBasicDescription& next);
  UInt32 SupportedNumChannels(const AUChannelInfo** info);

  // State.
  // 0, or an error when the plug-in state could not be written (nothing is stored then).
  OSStatus SaveState(CFPropertyListRef* data);
  // False when an entry of the adapter's was present but could not be applied.
  bool RestoreState(CFPropertyListRef data);
  void set_program_pi_and_host(const ProgramSlot& prog, int prio, bool release_after, bool notify_host);
  void au_preset_changed(const std::string& name);

  static const char ENTRY_OBJECT_CHUNK[];
  static const char ENTRY_PRESET_PARAMS[];
  static const char ENTRY_PRESET_CHUNK[];

private:
  // Construction and teardown steps that every revision takes, in their order; the revisions'
  // constructors and destructors (AUComImplLife.cpp) call them. A step that fails throws.
  void set_up_environment();
  void load_factory_bank();
  void create_gui_objects();
  void wire_objects();
  void create_midi_objects();
  void tear_down();

  bool on_gui_thread() const { return _gui_task_id.is_current(); }
  // The channel counts, and the DSP bridge's answers they give.
  void set_channel_counts(int nbr_in, int nbr_out);
  // Render thread: the bank that waits offered to the DSP, out of the render's way.
  [[gnu::noinline, gnu::cold]] void hand_bank_over();
  // Render thread: the host's beat-and-tempo call read again, the host having set its callbacks
  // (sets, the count of its sets looked at before).
  [[gnu::noinline, gnu::cold]] void reread_host_tempo_call(std::uint64_t sets);
  bool is_exposed_normalized(const NormalizedParamInterface& p) const;
  bool valid_index(long index) const;
  bool host_notification_on() const;
  void send_event(AudioUnitEventType type, const AudioUnitParameter& param);
  AudioUnitParameter make_param_address(int id) const;
  void build_slot_from_dsp(ProgramSlot& slot);
  void apply_restored_slot(const ProgramSlot& slot, bool log_values);

  ParamPriorityList _prio_list;
  DspInterface* _dsp_ptr = nullptr;
  BkgInterface* _bkg_ptr = nullptr;
  GuiInterface* _gui_ptr = nullptr;
  direzi::WindowCocoa* _window_ptr = nullptr;
  HostDspAUCocoa* _host_dsp_ptr = nullptr;
  HostGuiAUCocoa* _host_gui_ptr = nullptr;
  MidiMgr* _midi_mgr_ptr = nullptr;
  AUMidiDevSelComp* _midi_dev_sel_ptr = nullptr;
  // The selector's own MIDI input, kept with it: the render knows the device by its address at
  // every block, one load in place of the selector's and the input's within it.
  AUMidiIn* _own_midi_in = nullptr;
  MidiDevSelDispatcher* _midi_dispatcher_ptr = nullptr;
  AUChannelInfo _chan_info_arr[6] = {};
  int _nbr_input_chan = 0;
  int _nbr_output_chan = 0;
  float _tempo = 0;
  // The host's tempo as last read (render thread only): a figure read again was passed on then,
  // or is not to be. 0, never passed on, before the first.
  double _host_tempo = 0;
  // A MIDI device besides the adapter's own input took part in the block being rendered: its
  // process_post is due at the block's end (render thread only, false between blocks).
  bool _other_midi_due = false;
  FiniteInput _finite_in;  // sized at initialisation for the largest slice
  AUBase* _au_base_ptr = nullptr;
  AUPlugInCmdInterface* _plugin_cmd_ptr = nullptr;
  ComponentInstance _component_instance = nullptr;
  ParamReorder _param_reorder;
  bool _bkg_running = false;
  basic::LockFreeBuffer<BankManager> _bank_buffer;
  // The factory bank's first program, kept from the bank's one reading for the default state
  // (empty when the bank holds no program).
  std::vector<ProgramSlot> _factory_first_prog;
  EventLoopTimerRef _idle_timer = nullptr;
  bool _inited = false;
  std::vector<ParamInfo> _param_info_arr;
  std::atomic<float> _gui_tempo{0.0f};  // a host tempo the editor has yet to hear of, 0 if none
  std::atomic<bool> _automation_pending_flag{false};
  std::atomic<bool> _sending_begin_flag{false};
  bool _au_auto_compat_flag = true;
  zolt::sys::CreatorThread _gui_task_id;  // the host's main thread, which built the adapter
  std::string _plugin_path;
  basic::LockFreeMpscFifo<DeferredChange> _deferred_fifo{DEFERRED_FIFO_SIZE};
  std::atomic<bool> _preset_changed_flag{false};  // a program was set off the main thread
  zolt::sys::RenderingThread _rendering;
  // The name of a program set off the main thread, on its way to the DSP: room for any name is
  // reserved once, so that taking one allocates nothing.
  std::string _off_main_name;
  bool _dsp_owns_host_flag = false;
  bool _gui_owns_host_flag = false;
  bool _gui_owns_window_flag = false;
  std::vector<DynObjcCocoaView::Binder*> _view_arr;
  // The host's beat-and-tempo call and its user data as the render last read them, and the count
  // of the host's sets they were read at (render thread only): while the count stays, the render
  // calls them with no read of the callbacks. None before the first set, as the base holds.
  std::uint64_t _render_cb_sets = 0;
  void* _render_cb_user = nullptr;
  HostCallback_GetBeatAndTempo _render_cb_tempo = nullptr;
};

}  // namespace rezi
