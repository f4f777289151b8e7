#pragma once

#include "basic/SharedPtr.h"
#include "rezi/MPCMidiSrcType.h"
#include "rezi/MidiModFilter.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/NotificationFlag.h"

namespace rezi {

class MidiModFltContainerInterface : public virtual MidiReceiverSyncInterface {
public:
  virtual int get_nbr_filter() const = 0;
  virtual const MidiModFilter* use_filter(int index) const = 0;
  virtual MidiModFilter* use_filter(int index) = 0;
};

// The 21 sources of per-parameter MIDI control: one filter and one channel each, the filter's
// source on the channel of the same index. One of the DSP's synchronous MIDI receivers; it
// passes note, key-pressure, controller and raw channel messages to every filter.
class MPCMidiModFilterContainer : public MidiModFltContainerInterface,
                                  public ModChannelContainerInterface,
                                  public virtual NotifierInterface {
public:
  enum { NBR_FILTERS = MPCMidiSrcType::SrcType_NBR_ELT };

  MPCMidiModFilterContainer() = default;
  ~MPCMidiModFilterContainer() override = default;

  void init();
  void restore();
  void reserve_nbr_dest(int nbr);
  // Key pitches follow releases in mono mode only.
  void set_poly_mode(bool poly_flag);
  void clear_buffers() {}

  int do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) override;
  int do_send_midi_note_off(int chn, int note, float velo) override;
  int do_send_midi_velo(int chn, int note, float velo) override;
  int do_send_midi_cc(int chn, int ctrl, int value) override;
  int do_send_midi_chn_cmd(int chn, int type, int data_1, int data_2) override;

  int get_nbr_filter() const override { return NBR_FILTERS; }
  // Null while the slot is empty or for an index outside 0..20.
  const MidiModFilter* use_filter(int index) const override;
  MidiModFilter* use_filter(int index) override;

  int get_nbr_chn() const override { return NBR_FILTERS; }
  // The index must be 0..20.
  const ModChannel& use_channel(int index) const override { return _channels[index]; }
  ModChannel& use_channel(int index) override { return _channels[index]; }
  void channel_status_changed() override { notify_change(); }

private:
  // Passes a message to every filter built; a slot still empty (before init or after restore)
  // is skipped.
  template <class F>
  void broadcast(F fnc) {
    for (basic::SharedPtr<MidiModFilterValue>& f : _filters) {
      if (!f.is_null()) fnc(*f);
    }
  }

  basic::SharedPtr<MidiModFilterValue> _filters[NBR_FILTERS];
  ModChannel _channels[NBR_FILTERS];
  MidiModFilterPitch* _pitch_ptr_arr[3] = {};
};

}  // namespace rezi
