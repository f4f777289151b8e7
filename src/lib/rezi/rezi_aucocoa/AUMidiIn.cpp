/*
 * Queues the host's MIDI events and later decodes them for the MIDI client, with controller
 * changes ending as parameter changes or DSP messages. The selector component offers this input to
 * the dispatcher under one name and hands it out by id.
 */
#include "rezi/rezi_aucocoa/AUMidiIn.h"

#include "rezi/DspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/PluginCmdInterface.h"

namespace rezi {

const char AUMidiDevSelComp::DEV_NAME[] = "Audio Units MIDI In interface";

void AUMidiIn::push_back_midi_event(int status, int data_1, int data_2, long offset) {
  Event ev;
  ev.status = status;
  ev.data_1 = data_1;
  ev.data_2 = data_2;
  ev.sample_offset = offset;
  _event_fifo.push(ev);  // a full ring drops the event
}

void AUMidiIn::take_events() {
  MidiReceiverInterface* client = use_midi_client();
  Event ev;
  while (_event_fifo.pop(ev)) {
    // Without a client the events are still popped, so old ones do not wait for a client that
    // comes later.
    if (client == nullptr) continue;
    long offset = ev.sample_offset;
    if (offset < 0) offset = 0;
    // In a block of 256 frames, offset 300 becomes 255.
    if (_block_len > 0 && offset >= _block_len) offset = _block_len - 1;
    client->do_set_time_stamp(offset);
    process_midi_event(ev.status, ev.data_1, ev.data_2);
  }
}

void AUMidiIn::process_midi_event(int status, int data_1, int data_2) {
  dispatch_channel_msg(status, data_1, data_2, 0.0f);
}

void AUMidiIn::control_change_2_param(long ctrl_id, int value14) {
  MidiMgr* mgr = use_midi_mgr();
  if (mgr == nullptr) return;
  int index = -1;
  float value = 0;
  mgr->autobind_cc_2_param(ctrl_id, value14, index, value);
  // The index keeps its initial -1 when no parameter was bound to this controller.
  if (index < 0) return;
  DspInterface* dsp = mgr->use_dsp();
  if (dsp == nullptr) return;
  // Indices below the parameter count also go to the host; those from the count upwards reach the
  // DSP alone.
  if (index < dsp->get_nbr_param()) {
    if (PluginCmdInterface* cmd = mgr->use_plugin_cmd()) cmd->set_param_pi_and_host(index, value, 125);
  } else {
    dsp->send_scalar_msg(index, value);
  }
}

int AUMidiDevSelComp::do_scan_dev_in(int) {
  if (MidiDevSelDispatcher* d = use_dispatcher()) {
    MidiDevSelectorInterface::Properties prop;
    prop._name = DEV_NAME;
    d->add_dev_in(prop);
  }
  return 0;
}

int AUMidiDevSelComp::do_select_dev_in(int id, MidiInInterface*& dev) {
  // For another id, dev is left as the caller set it, and the result is still 0.
  if (id == get_start_id_in()) dev = &_midi_in;
  return 0;
}

}  // namespace rezi
