#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeMpscFifo.h"
#include "platform/vst2/AudioEffect.h"
#include "rezi/BankManager.h"
#include "rezi/HostBlockGuards.h"
#include "rezi/ParamPriority.h"
#include "rezi/ParamReorder.h"
#include "rezi/PluginCmdInterface.h"
#include "zolt/sys/CreatorThread.h"

namespace rezi {

class BkgInterface;
class DspInterface;
class GuiInterface;
class HostDspInterface;
class HostDspVst2Cocoa;
class MidiDevSelDispatcher;
class MidiInInterface;
class MidiMgr;
class MidiOutInterface;
class MidiReceiverInterface;
class NormalizedParamInterface;
class ProgramSlot;
class Vst2MidiDevSelComp;

// The VST 2 plug-in object: owns the product's DSP, GUI and background objects and the MIDI
// objects, and answers the host's dispatcher.
//
// Threads: the host's audio thread calls processReplacing, processEvents and, with some hosts,
// setParameter; everything else comes on the main thread (the thread that made the object).
// Host notifications of changes made off the main thread (edit gestures, automation, display
// refreshes) and their writes into the bank copy wait in a lock-free queue that the plug-in
// timer empties, so the gesture state and the bank copy are only touched on the main thread.
class Vst2Plugin : public AudioEffectX, public PluginCmdInterface {
public:
  static constexpr int PRIO_HOST = 100;
  static constexpr int PRIO_MIDI = 125;
  static constexpr int PRIO_PROGRAM = 200;
  static constexpr int PRIO_GESTURE_CHECK = 1;
  static constexpr int64_t HOST_FIFO_SIZE = 1024;
  // The input guard's length when the host has not set a block size, and at least.
  static constexpr long MIN_GUARD_LEN = 1024;

  struct StereoIndex {
    int32_t chn[2] = {-1, -1};
  };

  Vst2Plugin(audioMasterCallback audio_master, DspInterface* dsp, GuiInterface* gui, MidiReceiverInterface* receiver,
             const BankManager& bank, VstInt32 unique_id);
  ~Vst2Plugin() override;

  void init();
  void set_default_state();
  void restore();
  void delete_obj();

  MidiMgr* use_midi_interface() const { return _midi_mgr; }
  ParamReorder& use_param_reorder() { return _param_reorder; }
  MidiDevSelDispatcher* use_midi_dev_sel() const { return _midi_dispatcher; }
  Vst2MidiDevSelComp* use_midi_dev_comp() const { return _midi_dev_sel; }
  BkgInterface* use_bkg() const { return _bkg; }
  DspInterface* use_dsp() const { return _dsp; }
  GuiInterface* use_gui() const { return _gui; }
  const BankManager& use_bank() const { return _bank; }
  // The host's index of a pin's channel, -1 for a channel the pin does not have. The DSP asks at
  // every render: the first pins' channels are read from a flat table.
  int get_input_index(int pin, int chn) const { return chn_index(_in_chn_arr, _in_flat, pin, chn); }
  int get_output_index(int pin, int chn) const { return chn_index(_out_chn_arr, _out_flat, pin, chn); }
  // Whether a pin's channel is connected: false for a channel the pin does not have, with no
  // question to the host, else the answer kept for the channel's host pin (pin_answer). The DSP
  // bridge keeps the first pin's answers itself.
  bool pin_channel_connected(bool output, int pin, int chn);
  // The bridge that the DSP's host calls reach this plug-in through (set with it).
  void set_dsp_bridge(const HostDspVst2Cocoa* bridge);
  const zolt::sys::CreatorThread& use_main_thread() const { return _main_thread; }
  bool on_main_thread() const { return _main_thread.is_current(); }
  // On the main thread and not inside processReplacing (a host may render on its main thread).
  bool on_main_thread_outside_render() const { return on_main_thread() && !_rendering.is_current(); }

  // AudioEffectX
  void suspend() override;
  void resume() override;
  void setSampleRate(float rate) override;
  void setBlockSize(VstInt32 size) override;
  // Final: the host's render call reaches it straight from the effect record (render_entry).
  void processReplacing(float** inputs, float** outputs, VstInt32 nbr_frames) final;
  void process(float** inputs, float** outputs, VstInt32 nbr_frames) override;
  void setParameter(VstInt32 index, float value) override;
  float getParameter(VstInt32 index) override;
  void setProgram(VstInt32 program) override;
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(VstInt32 index, char* label) override;
  void getParameterDisplay(VstInt32 index, char* text) override;
  void getParameterName(VstInt32 index, char* text) override;
  VstInt32 getChunk(void** data, bool is_preset) override;
  VstInt32 setChunk(void* data, VstInt32 size, bool is_preset) override;
  bool canParameterBeAutomated(VstInt32 index) override;
  bool string2parameter(VstInt32 index, char* text) override;
  bool getParameterProperties(VstInt32 index, VstParameterProperties* p) override;
  bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
  bool getInputProperties(VstInt32 index, VstPinProperties* p) override;
  bool getOutputProperties(VstInt32 index, VstPinProperties* p) override;
  // The host's answer for a pin, asked once after the host last told of a change (a connection
  // announced, a suspend or resume, a rate or block size set) and kept until its next word.
  bool isInputConnected(VstInt32 input) override;
  bool isOutputConnected(VstInt32 output) override;
  void inputConnected(VstInt32 index, bool state) override;
  void outputConnected(VstInt32 index, bool state) override;
  VstInt32 processEvents(VstEvents* events) override;
  VstInt32 getGetTailSize() override { return 0; }
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  VstInt32 getVendorVersion() override;
  VstIntPtr vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float opt) override;
  VstInt32 canDo(char* text) override;
  VstInt32 getPlugCategory() override;
  bool keysRequired() override { return true; }

  // PluginCmdInterface
  bool is_param_free(int index, int priority) override;
  bool reserve_param(int index, int priority) override;
  void release_param(int index, int priority) override;
  bool set_param_pi(long index, float value, int priority) override;
  void set_param_host(long index, float value, int priority) override;
  bool set_param_pi_and_host(long index, float value, int priority) override;
  void set_program_pi_and_host(const ProgramSlot& prog, int priority, bool release_after, bool notify_host) override;

  virtual void request_tempo_gui_refresh_from_process(double tempo) = 0;
  virtual std::string do_get_plugin_dir() = 0;

  // Plug-in timer (main thread).
  void check_automation();
  void drain_host_changes();
  void find_automatable_parameters();

  // Bank hand-off to the DSP, writer side (main thread).
  void update_bank_from_gui(const BankManager& bank);
  void update_bank_from_dsp(const BankManager& bank);

  bool chunk_storage_needed() const;
  void set_rel_plugin_dir(const std::string& dir) { _rel_plugin_dir = dir; }
  std::string get_plugin_dir();

  static int load_bank_from_rsc(const char* name, BankManager& bank);

  // The record e (null or one of this class's) renders through an entry that never asks the host
  // for its time info: for a product whose DSP and editor never read the tempo, whose DSP
  // therefore answers no to every reads_tempo_within, so what the host sees and hears stays the
  // same. Its VST 2 entry hands the record over before the host has it (main_vst2cocoa.h).
  static AEffect* render_untimed(AEffect* e);
  // The record e (null or one of this class's) renders through an entry that asks the DSP at
  // each block whether it reads the tempo (reads_tempo_within) before it asks the host: for a
  // product whose DSP answers that of its own. The others' DSP answers yes to every block, which
  // their entry takes as said (main_vst2cocoa.h).
  static AEffect* render_asking(AEffect* e);

protected:
  // TIMED false leaves the host's time info out of the block (render_untimed); ASKED has the DSP
  // asked first whether the block reads it (render_asking).
  template <bool TIMED, bool ASKED>
  void process_pre(long nbr_frames);
  void process_post();
  template <bool ASKED>
  void update_vst_info(long nbr_frames);
  // The effect record's render entry: the render itself, with no virtual call on the way.
  template <bool TIMED, bool ASKED = false>
  [[gnu::noinline]] static void render_entry(AEffect* e, float** inputs, float** outputs, VstInt32 nbr_frames);
  // The count as the DSP takes it, from the call on: the one form held over the render.
  template <bool TIMED, bool ASKED>
  void render(float** inputs, float** outputs, long len);
  // The render's rare turns, out of its way: a block with a non-finite input sample, a block
  // that failed, a bank from the main thread, a new host tempo.
  [[gnu::noinline, gnu::cold]] bool render_cleaned(float** inputs, float** outputs, long nbr_frames);
  [[gnu::noinline, gnu::cold]] void silence(float** outputs, long nbr_frames);
  [[gnu::noinline]] void hand_bank_over();
  [[gnu::noinline]] void take_host_time(const VstTimeInfo& t);
  [[gnu::noinline]] void take_tempo(float tempo);
  [[gnu::noinline]] void post_due();

private:
  // HostChange_PROGRAM: a program set off the main thread; the main thread refreshes the current
  // slot from the DSP and tells the host once.
  enum HostChangeType {
    HostChange_BANK = 0,
    HostChange_PARAM,
    HostChange_AUTOMATE,
    HostChange_DISPLAY,
    HostChange_GUI,
    HostChange_PROGRAM
  };
  struct HostChange {
    int type = 0;
    int index = 0;
    float value = 0;
    int program = -1;  // bank writes: the program current when the change was made
    int priority = 0;  // editor notices: the priority the change was made at
  };

  bool valid_host_index(VstInt32 index) const;
  NormalizedParamInterface& use_host_param(VstInt32 index) const;
  void count_nbr_in_out_chn();
  void host_param_main(int index, float value);
  void refresh_cur_slot_from_dsp();
  // A bank of at least one program whose slots hold no more parameters than the DSP has.
  static bool bank_fits(const BankManager& bank, int nbr_param);
  // The bank becomes the bank copy; the current program stays, within the new program count.
  void take_bank(const BankManager& bank);
  // The bank copy to the DSP, which takes it at the next block.
  void hand_bank_to_dsp();
  // Every bank on its way to the DSP goes through here.
  void write_bank_buffer(const BankManager& bank);
  bool visible_param_count_zero() const;
  void size_mix_buffer();
  void set_dsp_rate(float rate);
  void push_host_change(int type, int index, float value, int program = -1, int priority = 0);
  // The editor hears of a value at once on the main thread; from another thread (a host's
  // automation on the audio thread) at the timer's next pass, as the Audio Unit adapter does.
  void gui_param(bool main, int index, float value, int priority);

  BankManager _bank;
  // The name of a program set off the main thread, on its way to the DSP: room for any name is
  // reserved once, so that taking one allocates nothing.
  std::string _off_main_name;
  // While setChunk hands a saved state to the DSP's serialiser (main thread only): the bank the
  // DSP hands over from that state, which becomes the bank copy the host's program calls read.
  BankManager* _restored_bank = nullptr;
  bool _restored_bank_taken = false;
  basic::LockFreeBuffer<BankManager> _bank_buffer;
  ParamPriorityList _prio_list;
  MidiMgr* _midi_mgr = nullptr;
  MidiDevSelDispatcher* _midi_dispatcher = nullptr;
  Vst2MidiDevSelComp* _midi_dev_sel = nullptr;
  // The selector's own input and output, which the render tells from other devices by address.
  const MidiInInterface* _own_midi_in = nullptr;
  const MidiOutInterface* _own_midi_out = nullptr;
  // The MIDI manager's device state (MidiMgr::use_dev_state), or a word that stays 0 without
  // a manager: a block whose devices have nothing to do around it looks at one word.
  static const std::atomic<unsigned> NO_MIDI_DEVICES;
  const std::atomic<unsigned>* _midi_dev_state = &NO_MIDI_DEVICES;
  DspInterface* _dsp = nullptr;
  GuiInterface* _gui = nullptr;
  MidiReceiverInterface* _midi_receiver = nullptr;
  BkgInterface* _bkg = nullptr;
  int32_t _nbr_in_chn = 0;
  int32_t _nbr_out_chn = 0;
  int32_t _automation_threshold = 999999999;
  float _last_tempo = 0;  // audio thread only
  // The DSP's host, as it was wired when the plug-in was initialised: the render asks it for the
  // tempo without asking the DSP for it first (null before: the render asks the DSP).
  HostDspInterface* _tempo_host = nullptr;
  // The host's callback when _tempo_host is _dsp_bridge (the usual case): the render asks it for
  // the time info itself, one word telling it so (null otherwise, and while the tempo taken last
  // is not a number). Audio thread only once the plug-in is initialised.
  audioMasterCallback _bridge_time = nullptr;
  // The host's tempo word (its bits) at the bridge's last look that found a valid tempo, or
  // _last_tempo's own: a float of it is _last_tempo, which is then not a NaN. A block whose tempo
  // word is the same takes nothing, with no look at the flags nor a conversion. Audio thread only.
  uint64_t _tempo_key = 0;
  // What the block's end has to do, looked at once: POST_STAMP_MOVED when the host's events of
  // the block moved the MIDI receiver's time stamp (the end puts it back to 0 only then; nothing
  // else moves it in this form), POST_OTHER_MIDI when a device other than the plug-in's own took
  // part in the block (its process_post). Audio thread only.
  static constexpr unsigned char POST_STAMP_MOVED = 1;
  static constexpr unsigned char POST_OTHER_MIDI = 2;
  unsigned char _post_due = 0;
  const HostDspVst2Cocoa* _dsp_bridge = nullptr;
  // The pins' answers: (round << 1) | connected, where round is the pin round they were asked
  // in; the round goes up at each word of the host's that a connection may have changed.
  bool pin_answer(VstInt32 index, bool output) {
    if (index >= 0 && index < PIN_ANSWER_LEN) {
      const uint32_t a = _pin_answer[std::size_t(index + (output ? PIN_ANSWER_LEN : 0))].load(std::memory_order_relaxed);
      if ((a >> 1) == (_pin_round.load(std::memory_order_acquire) & 0x7fffffffu)) return (a & 1) != 0;
    }
    return ask_pin(index, output);
  }
  bool ask_pin(VstInt32 index, bool output);
  // A word of the host's that a connection may have changed: the round moves on, and the DSP
  // bridge's kept answers are forgotten.
  void pins_changed();
  static constexpr int PIN_ANSWER_LEN = 8;  // pins past it are asked at each query
  std::atomic<uint32_t> _pin_round{1};
  std::array<std::atomic<uint32_t>, 2 * PIN_ANSWER_LEN> _pin_answer{};
  std::vector<StereoIndex> _in_chn_arr;
  std::vector<StereoIndex> _out_chn_arr;
  // The channels' indices of the first FLAT_PINS pins, two a pin, -1 past the pins there are.
  static constexpr int FLAT_PINS = 4;
  using FlatIndex = std::array<int32_t, 2 * FLAT_PINS>;
  FlatIndex _in_flat{-1, -1, -1, -1, -1, -1, -1, -1};
  FlatIndex _out_flat{-1, -1, -1, -1, -1, -1, -1, -1};
  static int chn_index(const std::vector<StereoIndex>& arr, const FlatIndex& flat, int pin, int chn) {
    if (unsigned(chn) > 1u) return -1;
    if (unsigned(pin) < unsigned(FLAT_PINS)) return flat[std::size_t(pin) * 2 + std::size_t(chn)];
    if (pin < 0 || pin >= int(arr.size())) return -1;
    return arr[std::size_t(pin)].chn[chn];
  }
  static void lay_flat(const std::vector<StereoIndex>& arr, FlatIndex& flat);
  std::string _rel_plugin_dir;
  ParamReorder _param_reorder;
  std::vector<uint8_t> _chunk;
  // The accumulating render's own block, one row of the block size per output channel; sized on
  // the main thread.
  std::vector<float> _mix_buf;
  std::vector<float*> _mix_ptr;
  VstInt32 _mix_len = 0;
  // Input audio with non-finite samples as 0, and the pointers of a block's pieces; sized with
  // the mix buffer.
  FiniteInput _finite_in;
  std::vector<const float*> _finite_ptr;
  std::vector<float*> _out_piece;
  std::vector<char> _gesture_free;  // main thread only
  std::vector<int> _gesture_list;   // main thread only, in opening order
  basic::LockFreeMpscFifo<HostChange> _host_fifo{HOST_FIFO_SIZE};
  zolt::sys::CreatorThread _main_thread;  // the host's, which built the plug-in
  zolt::sys::RenderingThread _rendering;
};

}  // namespace rezi
