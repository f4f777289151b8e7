#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "basic/SettingClientInterface.h"
#include "rezi/MidiDevInterface.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/PersistentMidiSettings.h"
#include "zolt/sys/Mutex.h"

namespace basic {
class ConfKeyData;
class ConfKeyMulti;
}  // namespace basic

namespace rezi {

class DspInterface;
class MidiDevSelectorInterface;
class MidiInInterface;
class MidiOutInterface;
class PluginCmdInterface;

// Told every time a binding of a parameter is added or removed (with the learn map's lock
// held: the callee only raises a flag).
class MidiBindParamCbInterface {
public:
  virtual ~MidiBindParamCbInterface() = default;
  void signal_param_bind_update(int param) { do_signal_param_bind_update(param); }

protected:
  virtual void do_signal_param_bind_update(int param) = 0;
};

// The per-instance MIDI hub: the product's receiver, the MIDI devices, the device selector,
// the learn map from controller ids to parameters and the machine-wide MIDI settings. Its own
// receiver side forwards everything to the output device.
//
// Controller id: (controller << 16) + number; the number is the (N)RPN number for controllers
// 99 (NRPN) and 101 (RPN) and 0 otherwise.
//
// The learn map is changed on the main thread and, while learning, on the audio thread. The
// audio thread never waits for it: it only try-locks, and a controller value that meets the
// map locked stays unbound for that event. The map's storage is reserved when the manager is
// connected, so the audio thread never allocates either.
class MidiMgr : public MidiReceiverInterface, public basic::SettingClientInterface {
public:
  using ParamMapping = std::vector<std::pair<long, int>>;  // sorted by controller id

  static constexpr int MIN_MAP_CAPACITY = 1024;

  MidiMgr();
  ~MidiMgr() override = default;

  void connect_obj(MidiReceiverInterface& client, DspInterface& dsp, MidiDevSelectorInterface& selector,
                   PluginCmdInterface& cmd);
  int init();
  void set_default_state() {}
  void restore();

  void set_input_device(MidiInInterface* dev) {
    _dev_in.store(dev);
    update_dev_state();
  }
  MidiInInterface* get_input_device() const { return _dev_in.load(std::memory_order_acquire); }
  void set_output_device(MidiOutInterface* dev) {
    _dev_out.store(dev);
    update_dev_state();
  }
  MidiOutInterface* get_output_device() const { return _dev_out.load(std::memory_order_acquire); }

  // What the devices ask of a block, for a render that calls its plug-in's own devices
  // directly (set_own_devices): 0 when the input is the own one (or none) and there is no
  // output, which has nothing to do around a block; otherwise DEV_* bits. Each device change
  // makes it again. Before the own devices are set, every device counts as another's.
  static constexpr unsigned DEV_OTHER_IN = 1;
  static constexpr unsigned DEV_OTHER_OUT = 2;
  static constexpr unsigned DEV_OWN_OUT = 4;
  void set_own_devices(const MidiInInterface* in, const MidiOutInterface* out);
  const std::atomic<unsigned>& use_dev_state() const { return _dev_state; }

  DspInterface* use_dsp() const { return _dsp; }
  MidiReceiverInterface* use_midi_client() const { return _midi_client; }
  MidiDevSelectorInterface* use_dev_selector() const { return _dev_selector; }
  PluginCmdInterface* use_plugin_cmd() const { return _plugin_cmd; }
  PersistentMidiSettings& use_persistent_midi_settings() { return _settings; }
  const PersistentMidiSettings& use_persistent_midi_settings() const { return _settings; }
  void set_persistent_midi_settings(const char* plugin_name) { _settings.init(plugin_name); }
  // A copy taken under the lock: the audio thread may be learning meanwhile.
  ParamMapping get_param_mapping() const;
  void set_bind_cb(MidiBindParamCbInterface& cb) { _bind_cb = &cb; }

  // Audio thread, around the DSP's block (inline: a host's short blocks pay them at each call).
  void process_pre() {
    if (MidiInInterface* in = get_input_device()) in->process_pre();
    if (MidiOutInterface* out = get_output_device()) out->process_pre();
  }
  void process_post() {
    if (MidiInInterface* in = get_input_device()) in->process_post();
    if (MidiOutInterface* out = get_output_device()) out->process_post();
  }
  void reset_time_stamp(long) {}

  // Controller ids.
  static long encode_ctrl_id(int controller, int number);
  static void decode_ctrl_id(int& controller, int& number, long id);
  static std::string label_ctrl_id(int id);

  // Learn map (main thread; each takes the lock, the _locked forms expect it held).
  int associate_param(int param, long id);
  int associate_param(int param, int controller, int number);
  int associate_param_locked(int param, long id);
  int associate_param_locked(int param, int controller, int number);
  int dissociate_param(int param);
  int dissociate_param_locked(int param);
  bool is_autobinded(int param) const;
  bool get_binded_cc(int param, int& id) const;
  bool get_binded_cc(int param, int& controller, int& number) const;
  bool get_binded_cc_locked(int param, int& id) const;
  void map_cc_2_param(long id, int value14, int& param, float& value) const;
  void map_param_2_cc(int param, float value, long& id, int& value14) const;
  void set_default_nrpn_mapping();

  // MIDI learn.
  void set_autobind_param(int param) { _armed_param.store(param, std::memory_order_release); }
  int get_autobind_param() const { return _armed_param.load(std::memory_order_acquire); }
  void clear_cur_autobind() { set_autobind_param(-1); }
  // Audio thread: binds an armed parameter to the id, then maps id and value to a parameter.
  void autobind_cc_2_param(long id, int value14, int& param, float& value);
  bool get_latest_autobind_info(int& param, long& id) const;
  void clear_latest_autobind_info() { _latest.store(NO_LATEST, std::memory_order_release); }

  // MIDI out: sends a parameter's value to its bound controller; 0, -1 (a send failed or the
  // value is NaN), -2 (unbound). Values outside 0..1 are clamped.
  int param_to_midi_out(int channel, int param, float value);

  // basic::SettingClientInterface: the section "midi".
  int save_settings(basic::ConfKeyMulti& parent) override;
  int load_settings(const basic::ConfKeyMulti& parent) override;
  int save_param_map(basic::ConfKeyMulti& section) const;
  int load_param_map(const basic::ConfKeyMulti& section);
  int load_param_conf(const basic::ConfKeyData& key);
  static std::string encode_param_conf_key_name(int param);
  static std::string encode_param_conf_key_content(long id);
  static int decode_parma_conf_key_name(const std::string& name);
  static int decode_param_conf_key_content(int& controller, int& number, const std::string& text);

  // MidiReceiverInterface: everything goes to the output device. The time stamp inline and
  // final: the Audio Unit's render sets it at the end of every block.
  void do_set_time_stamp(long offset) final {
    if (MidiOutInterface* out = get_output_device()) out->do_set_time_stamp(offset);
  }
  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;
  int do_send_midi_pitch_bend(int chn, float bend) override;
  int do_send_midi_program_change(int chn, long program) override;
  int do_send_midi_rpn(int chn, int number, long value) override;
  int do_send_midi_nrpn(int chn, int number, long value) override;
  int do_send_midi_cc(int chn, int ctrl, int value) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;
  int do_send_midi_rt_cmd(int cmd) override;
  int do_send_midi_common_cmd(int cmd, int data_1, int data_2) override;
  int do_send_midi_sys_ex(long len, const unsigned char* data) override;
  int do_send_midi_reset() override;

private:
  // The latest learned pair in one word, so a reader never sees a parameter with another
  // pair's controller id.
  static constexpr uint64_t NO_LATEST = ~uint64_t(0);
  static uint64_t pack_latest(int param, long id) { return (uint64_t(uint32_t(param)) << 32) | uint32_t(id); }

  ParamMapping::const_iterator find_id_locked(long id) const;
  void map_cc_2_param_locked(long id, int value14, int& param, float& value) const;
  void reserve_map();
  // _id_of_param made again from _map.
  void index_params_locked();
  // Widens _id_of_param (on the main thread) to hold `param`, indexing the map's entries of the
  // parameters it adds.
  void cover_param_locked(int param);
  bool remove_param_locked(int param, bool signal);
  MidiReceiverInterface* use_out_receiver() const;
  void update_dev_state();

  ParamMapping _map;
  // The reverse of _map: the id each parameter is bound to, or -1 (a parameter has one id at
  // most), for the look-ups by parameter, which a program change makes for every parameter.
  // Sized with the map on the main thread, and widened there by a binding beyond it; a
  // parameter beyond it is looked for in the map.
  std::vector<long> _id_of_param;
  zolt::sys::Mutex _mutex;
  DspInterface* _dsp = nullptr;
  MidiReceiverInterface* _midi_client = nullptr;
  std::atomic<MidiOutInterface*> _dev_out{nullptr};
  std::atomic<MidiInInterface*> _dev_in{nullptr};
  std::atomic<unsigned> _dev_state{0};
  std::atomic<const MidiInInterface*> _own_in{nullptr};
  std::atomic<const MidiOutInterface*> _own_out{nullptr};
  MidiDevSelectorInterface* _dev_selector = nullptr;
  PluginCmdInterface* _plugin_cmd = nullptr;
  MidiBindParamCbInterface* _bind_cb = nullptr;
  PersistentMidiSettings _settings;
  std::atomic<int> _armed_param{-1};
  std::atomic<uint64_t> _latest{NO_LATEST};
};

}  // namespace rezi
