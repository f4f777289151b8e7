/*
 * Builds one filter and one channel for each MIDI source and hands incoming messages to the
 * filters. init fills the slots in the order of MPCMidiSrcType, then gives each channel its
 * display name and the source of its filter. The send methods share one broadcast, so a filter is
 * offered every message, whether or not it concerns that filter. Before init and after restore the
 * slots are empty and messages reach nothing.
 */
#include "rezi/MPCMidiModFilterContainer.h"

namespace rezi {

namespace {

MidiModFilterPitch* make_pitch(int mode) {
  MidiModFilterPitch* f = new MidiModFilterPitch;
  f->set_mode(mode);
  f->set_factor(1.0f / 128);
  f->set_zero_mod_key(0);
  return f;
}

}  // namespace

void MPCMidiModFilterContainer::init() {
  using T = MPCMidiSrcType;
  MidiModFilterValue* built[NBR_FILTERS] = {};
  for (int m = 0; m < 3; ++m) {
    _pitch_ptr_arr[m] = make_pitch(m);
    built[T::SrcType_KEY_PITCH + m] = _pitch_ptr_arr[m];
  }
  MidiModFilterVelo* velo = new MidiModFilterVelo;
  velo->set_factor(0.5f);
  built[T::SrcType_KEY_VELO] = velo;
  built[T::SrcType_AFTERTOUCH] = new MidiModFilterAftertouch;
  built[T::SrcType_CHN_PRESSURE] = new MidiModFilterChPress;
  // Slots 6 to 13: each controller is paired with the one 32 higher that carries its low 7 bits,
  // so the modulation wheel uses cc 1 and cc 33.
  const int msb_arr[] = {1, 2, 4, 5, 7, 8, 12, 13};
  for (int i = 0; i < 8; ++i) {
    built[T::SrcType_MOD_WHEEL + i] = new MidiModFilterCc14b(msb_arr[i], msb_arr[i] + 32, -1);
  }
  // Slots 14 to 19 follow the enum, not the controller numbers, so cc 73 (attack) comes before cc
  // 72 (release).
  const int cc_arr[] = {70, 71, 73, 72, 74, 92};
  for (int i = 0; i < 6; ++i) built[T::SrcType_SND_VARIATION + i] = new MidiModFilterCc7b(cc_arr[i], -1);
  built[T::SrcType_PITCH_WHEEL] = new MidiModFilterPitchBend(-1);

  for (int i = 0; i < NBR_FILTERS; ++i) {
    _filters[i] = basic::SharedPtr<MidiModFilterValue>(built[i]);
  }
  for (int i = 0; i < NBR_FILTERS; ++i) {
    ModChannel& chn = _channels[i];
    chn.set_name(T::_long_name_0_arr[i]);
    chn.set_container(this);
    chn.set_src(_filters[i]->use_src(0));
    chn.check_status();
  }
}

// Each channel was given a source that belongs to its filter, so it is restored before the filter
// is released.
void MPCMidiModFilterContainer::restore() {
  for (int i = 0; i < NBR_FILTERS; ++i) {
    _channels[i].restore();
    _filters[i] = basic::SharedPtr<MidiModFilterValue>();
  }
  // These pointers own nothing and would dangle; set_poly_mode tests them for null.
  for (MidiModFilterPitch*& p : _pitch_ptr_arr) p = nullptr;
}

void MPCMidiModFilterContainer::reserve_nbr_dest(int nbr) {
  for (ModChannel& chn : _channels) chn.reserve_nbr_dest(nbr);
}

// Reaches only filters already built, so the mode has to be set after init; a call before it has
// no effect.
void MPCMidiModFilterContainer::set_poly_mode(bool poly_flag) {
  for (MidiModFilterPitch* p : _pitch_ptr_arr) {
    if (p != nullptr) p->set_mod_on_note_off(!poly_flag);
  }
}

const MidiModFilter* MPCMidiModFilterContainer::use_filter(int index) const {
  if (index < 0 || index >= NBR_FILTERS) return nullptr;
  return _filters[index].get();
}

MidiModFilter* MPCMidiModFilterContainer::use_filter(int index) {
  if (index < 0 || index >= NBR_FILTERS) return nullptr;
  return _filters[index].get();
}

int MPCMidiModFilterContainer::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo,
                                                    bool flag) {
  broadcast([&](MidiModFilterValue& f) { f.do_send_midi_note_on(chn, note, pitch, second, velo, flag); });
  return 1;
}

int MPCMidiModFilterContainer::do_send_midi_note_off(int chn, int note, float velo) {
  broadcast([&](MidiModFilterValue& f) { f.do_send_midi_note_off(chn, note, velo); });
  return 1;
}

int MPCMidiModFilterContainer::do_send_midi_velo(int chn, int note, float velo) {
  broadcast([&](MidiModFilterValue& f) { f.do_send_midi_velo(chn, note, velo); });
  return 1;
}

int MPCMidiModFilterContainer::do_send_midi_cc(int chn, int ctrl, int value) {
  broadcast([&](MidiModFilterValue& f) { f.do_send_midi_cc(chn, ctrl, value); });
  return 1;
}

int MPCMidiModFilterContainer::do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) {
  broadcast([&](MidiModFilterValue& f) { f.do_send_midi_chn_cmd(chn, type, data_1, data_2); });
  return 1;
}

}  // namespace rezi
