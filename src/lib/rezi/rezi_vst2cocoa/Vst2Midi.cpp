/*
 * Carries MIDI between the VST host and the plug-in's MIDI manager. Incoming events get a time
 * stamp inside the block and are dispatched at once; a learned controller ends up as a parameter
 * change or a scalar message to the DSP. Outgoing requests are cut into 4-byte messages, gathered
 * in one of two buffers and sent at the start of the next block. The selector component owns both
 * ends, and its init must run before output can be buffered.
 */
#include "rezi/rezi_vst2cocoa/Vst2Midi.h"

#include <cstring>

#include "rezi/DspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/rezi_vst2cocoa/Vst2Plugin.h"

namespace rezi {

const char Vst2MidiDevSelComp::DEV_NAME_IN[] = "VST MIDI In interface";
const char Vst2MidiDevSelComp::DEV_NAME_OUT[] = "VST MIDI Out interface";

void Vst2MidiIn::process_midi_event(const VstMidiEvent& ev, long block_len) {
  long delta = ev.deltaFrames;
  if (delta < 0) delta = 0;
  // With a block of 512, an offset of 600 becomes 511 and -3 becomes 0. A block length of 0 sets
  // no upper limit.
  if (block_len > 0 && delta >= block_len) delta = block_len - 1;
  if (MidiReceiverInterface* client = use_midi_client()) client->do_set_time_stamp(delta);
  // midiData holds plain chars, so the cast keeps a status such as 0x90 from turning negative.
  const int status = uint8_t(ev.midiData[0]);
  dispatch_channel_msg(status, uint8_t(ev.midiData[1]), uint8_t(ev.midiData[2]), float(ev.detune) * 0.01f);
}

void Vst2MidiIn::control_change_2_param(long ctrl_id, int value14) {
  MidiMgr* mgr = use_midi_mgr();
  Vst2Plugin* plugin = use_plugin();
  DspInterface* dsp = use_dsp();
  if (mgr == nullptr || plugin == nullptr || dsp == nullptr) return;
  // Stays -1 when the manager binds no parameter to the controller, which ends the call below.
  int index = -1;
  float value = 0;
  mgr->autobind_cc_2_param(ctrl_id, value14, index, value);
  if (index < 0) return;
  if (index < dsp->get_nbr_param()) {
    plugin->set_param_pi(index, value, Vst2Plugin::PRIO_MIDI);
  } else if (index < LEARN_MAP_BOUND) {
    dsp->send_scalar_msg(index, value);
  }
}

bool MidiOut4BPacketMixin::is_nrpn_compat() const {
  MidiMgr* mgr = use_midi_mgr();
  return mgr != nullptr && mgr->use_persistent_midi_settings().get_nrpn_compatibility() != 0;
}

int MidiOut4BPacketMixin::do_send_midi_program_change(int chn, long program) {
  const int c = chn & 15;
  // Bank controllers go first, since a MIDI receiver applies them at the next program change. Each
  // call stands before "&& ok", so a failed message does not stop the later ones.
  bool ok = enqueue_event(0xB0 + c, 0, int((program >> 7) & 0x7F), 0);
  ok = enqueue_event(0xB0 + c, 32, int((program >> 14) & 0x7F), 0) && ok;
  ok = enqueue_event(0xC0 + c, int(program & 0x7F), 0, 0) && ok;
  return ok ? 1 : 0;
}

int MidiOut4BPacketMixin::send_param_number(int chn, int first_ctrl, int second_ctrl, int number, long value) {
  const int c = 0xB0 + (chn & 15);
  // Number 300 goes out as 2 and 44 (2 * 128 + 44), value 1000 as 7 and 104.
  bool ok = enqueue_event(c, first_ctrl, (number >> 7) & 0x7F, 0);
  ok = enqueue_event(c, second_ctrl, number & 0x7F, 0) && ok;
  ok = enqueue_event(c, 6, int((value >> 7) & 0x7F), 0) && ok;
  ok = enqueue_event(c, 38, int(value & 0x7F), 0) && ok;
  return ok ? 1 : 0;
}

int MidiOut4BPacketMixin::do_send_midi_rpn(int chn, int number, long value) {
  // The setting decides which controller goes first and takes the number's high 7 bits: 101 with
  // it, 100 without.
  return is_nrpn_compat() ? send_param_number(chn, 101, 100, number, value)
                          : send_param_number(chn, 100, 101, number, value);
}

int MidiOut4BPacketMixin::do_send_midi_nrpn(int chn, int number, long value) {
  return is_nrpn_compat() ? send_param_number(chn, 99, 98, number, value)
                          : send_param_number(chn, 98, 99, number, value);
}

int MidiOut4BPacketMixin::do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) {
  // Type 9 on channel 2 gives status 146 (0x92).
  return enqueue_event(type * 16 + (chn & 15), data_1, data_2, 0) ? 1 : 0;
}

int MidiOut4BPacketMixin::do_send_midi_rt_cmd(int cmd) { return enqueue_event(cmd, 0, 0, 0) ? 1 : 0; }

int MidiOut4BPacketMixin::do_send_midi_common_cmd(int cmd, int data_1, int data_2) {
  return enqueue_event(cmd, data_1, data_2, 0) ? 1 : 0;
}

Vst2MidiOut::Vst2MidiOut() = default;

int Vst2MidiOut::init() {
  const int r = MidiOutInterface::init();
  if (r != 0) return r;
  for (Buffer& b : _buf_arr) {
    b.events.assign(CAPACITY, VstMidiEvent{});
    // Room for 1024 eight-byte pointers and the record's head. The pointers lead into events,
    // which must not be resized while the list is in use.
    b.list.assign(8 * std::size_t(CAPACITY) + 32, 0);
    b.count = 0;
  }
  return 0;
}

void Vst2MidiOut::do_set_plugin(Vst2Plugin& plugin) { _main_thread = plugin.use_main_thread(); }

bool Vst2MidiOut::append(const uint8_t data[4]) {
  Buffer& b = _buf_arr[_cur];
  // The size test refuses messages until init has sized the buffers.
  if (b.count >= CAPACITY || b.events.size() < std::size_t(CAPACITY)) return false;
  VstMidiEvent& ev = b.events[std::size_t(b.count)];
  ev = VstMidiEvent{};
  ev.type = kVstMidiType;
  ev.byteSize = sizeof(VstMidiEvent);
  std::memcpy(ev.midiData, data, 4);
  VstEvents* list = reinterpret_cast<VstEvents*>(b.list.data());
  list->events[b.count] = reinterpret_cast<VstEvent*>(&ev);
  ++b.count;
  list->numEvents = b.count;
  return true;
}

bool Vst2MidiOut::enqueue_event(int status, int data_1, int data_2, int data_3) {
  const uint8_t data[4] = {uint8_t(status), uint8_t(data_1), uint8_t(data_2), uint8_t(data_3)};
  // A render running on the main thread also takes this way; its messages still go out at the next
  // block.
  if (_main_thread.is_current()) {
    Msg m;
    std::memcpy(m.data, data, 4);
    return _main_fifo.push(m);  // a full queue drops the message
  }
  return append(data);
}

void Vst2MidiOut::clear_events() {
  Buffer& b = _buf_arr[_cur];
  b.count = 0;
  if (!b.list.empty()) reinterpret_cast<VstEvents*>(b.list.data())->numEvents = 0;
}

void Vst2MidiOut::process_pre() {
  Msg m;
  while (_main_fifo.pop(m)) append(m.data);  // past the capacity: dropped
  // While disconnected, messages stay in the buffer, up to its capacity, and go out once
  // connected.
  if (!_sending_flag.load() || _buf_arr[_cur].count == 0) return;
  if (Vst2Plugin* p = use_plugin()) p->sendVstEventsToHost(get_events());
  // Swapping before clearing leaves the list just given to the host intact while the next block
  // fills the other buffer.
  swap_buffer();
  clear_events();
}

int Vst2MidiDevSelComp::init() {
  const int r = _midi_in.init();
  return r != 0 ? r : _midi_out.init();
}

void Vst2MidiDevSelComp::do_restore() {
  _midi_out.restore();
  _midi_in.restore();
}

namespace {

void add_dev(MidiDevSelDispatcher* d, const char* name, bool input) {
  if (d == nullptr) return;
  MidiDevSelectorInterface::Properties prop;
  prop._name = name;
  if (input) {
    d->add_dev_in(prop);
  } else {
    d->add_dev_out(prop);
  }
}

}  // namespace

int Vst2MidiDevSelComp::do_scan_dev_in(int) {
  add_dev(use_dispatcher(), DEV_NAME_IN, true);
  return 0;
}

int Vst2MidiDevSelComp::do_scan_dev_out(int) {
  add_dev(use_dispatcher(), DEV_NAME_OUT, false);
  return 0;
}

int Vst2MidiDevSelComp::do_select_dev_in(int id, MidiInInterface*& dev) {
  // Another id leaves dev as it was, and the result is 0 either way.
  if (id == get_start_id_in()) dev = &_midi_in;
  return 0;
}

int Vst2MidiDevSelComp::do_select_dev_out(int id, MidiOutInterface*& dev) {
  if (id == get_start_id_out()) dev = &_midi_out;
  return 0;
}

void Vst2MidiDevSelComp::do_set_plugin(Vst2Plugin& plugin) {
  if (MidiMgr* mgr = plugin.use_midi_interface()) {
    _midi_in.set_midi_mgr(*mgr);
    _midi_out.set_midi_mgr(*mgr);
  }
  _midi_in.set_plugin(plugin);
  _midi_out.set_plugin(plugin);
}

}  // namespace rezi
