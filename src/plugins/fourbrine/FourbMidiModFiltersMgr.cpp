/*
 * Creates the four MIDI filters, binds source 0 of each to the channel of the same index and
 * passes every note message on to all of them; init has to come first, since the senders and
 * pre_process go through the filter pointers it sets.
 */
#include "fourbrine/FourbMidiModFiltersMgr.h"

namespace fourbrine {

void FourbMidiModFiltersMgr::init() {
  _filters[FILTER_TRIG] = basic::SharedPtr<rezi::MidiModFilter>(new rezi::MidiModFilterTrig);
  _filters[FILTER_TRIG_VELO] = basic::SharedPtr<rezi::MidiModFilter>(new rezi::MidiModFilterTrigVelo);
  _filters[FILTER_PITCH] = basic::SharedPtr<rezi::MidiModFilter>(new rezi::MidiModFilterPitch);
  _filters[FILTER_VELO] = basic::SharedPtr<rezi::MidiModFilter>(new rezi::MidiModFilterVelo);
  for (int i = 0; i < NBR_FILTERS; ++i) _channels[i].set_src(_filters[i]->use_src(0));
}

void FourbMidiModFiltersMgr::reserve_nbr_dest(int nbr) {
  for (rezi::ModChannel& c : _channels) c.reserve_nbr_dest(nbr);
}

int FourbMidiModFiltersMgr::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) {
  // Raised for any note message, so that the next pre_process looks at both triggers again;
  // without it a trigger set here would stay up.
  _trig_live = true;
  for (auto& f : _filters) f->do_send_midi_note_on(chn, note, pitch, second, velo, flag);
  return 1;
}

int FourbMidiModFiltersMgr::do_send_midi_note_off(int chn, int note, float velo) {
  _trig_live = true;
  for (auto& f : _filters) f->do_send_midi_note_off(chn, note, velo);
  return 1;
}

int FourbMidiModFiltersMgr::do_send_midi_velo(int chn, int note, float velo) {
  _trig_live = true;
  for (auto& f : _filters) f->do_send_midi_velo(chn, note, velo);
  return 1;
}

}  // namespace fourbrine
