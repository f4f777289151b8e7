#pragma once
// The MIDI side of the modulation blocks: incoming notes become four modulation sources, each
// on a channel of its own. Channel 0 carries the key trigger (1 at a note-on, -1 when the last
// held key is released, 0 from the next sub-block on), channel 1 the velocity trigger (the
// velocity instead of 1), channel 2 the pitch of the current note ((note - 60) / 48) and
// channel 3 its velocity. The DSP object dispatches the notes at their time stamps and calls
// pre_process at the start of every sub-block, so a trigger lasts exactly one sub-block.
// Notes outside 0..127 are ignored by every filter. Audio thread only.

#include <array>

#include "basic/SharedPtr.h"
#include "rezi/MPCMidiModFilterContainer.h"
#include "rezi/MidiModFilter.h"
#include "rezi/ModChannel.h"

namespace fourbrine {

class FourbMidiModFiltersMgr : public virtual rezi::MidiModFltContainerInterface {
public:
  enum { NBR_FILTERS = 4 };
  enum Filter { FILTER_TRIG = 0, FILTER_TRIG_VELO, FILTER_PITCH, FILTER_VELO };

  FourbMidiModFiltersMgr() = default;
  ~FourbMidiModFiltersMgr() override = default;
  FourbMidiModFiltersMgr(const FourbMidiModFiltersMgr&) = delete;
  FourbMidiModFiltersMgr& operator=(const FourbMidiModFiltersMgr&) = delete;

  void init();
  // Makes room on each channel for that many destinations, channel 0 first.
  void reserve_nbr_dest(int nbr);
  // Clears both triggers; called at the start of every sub-block, inline in the engine's loop.
  // Only the triggers' touch does anything (the pitch and the velocity keep theirs), and only
  // while a note moved their source off 0 without a key: the usual sub-block makes no call.
  // Only the notes passed on below move a trigger's source, and a touch leaves it at 0 without
  // a key: the sub-blocks after the first with no note between them look at one flag.
  void pre_process() {
    if (!_trig_live) return;
    touch_trigger(FILTER_TRIG);
    touch_trigger(FILTER_TRIG_VELO);
    _trig_live = false;
  }

  int get_nbr_filter() const override { return NBR_FILTERS; }
  const rezi::MidiModFilter* use_filter(int index) const override { return _filters[index].get(); }
  rezi::MidiModFilter* use_filter(int index) override { return _filters[index].get(); }
  const rezi::ModChannel& use_filter_channel(int index) const { return _channels[index]; }
  rezi::ModChannel& use_filter_channel(int index) { return _channels[index]; }

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;

private:
  void touch_trigger(int index) {
    const rezi::ModSrc* src = _channels[index].get_src();
    if (src == nullptr || src->get_val() != 0.0f || src->get_note() != -1) _filters[index]->touch();
  }

  std::array<basic::SharedPtr<rezi::MidiModFilter>, NBR_FILTERS> _filters;
  std::array<rezi::ModChannel, NBR_FILTERS> _channels;
  // A note was passed on since the last pre_process (or none ran yet): a trigger may be off 0.
  bool _trig_live = true;
};

}  // namespace fourbrine
