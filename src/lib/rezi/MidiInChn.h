#pragma once

#include "rezi/MidiChannelState.h"
#include "rezi/MidiDevInterface.h"

namespace rezi {

// An input port with sixteen channel states. Its state is 4 bytes of zero followed by the
// sixteen 28-byte channel states.
class MidiInChn : public MidiInInterface {
public:
  static constexpr int NBR_CHN = 16;
  static constexpr int64_t STATE_SIZE = 4 + NBR_CHN * MidiChannelState::STATE_SIZE;

  MidiChannelState& use_channel(int chn) { return _chn_arr[chn & (NBR_CHN - 1)]; }
  const MidiChannelState& use_channel(int chn) const { return _chn_arr[chn & (NBR_CHN - 1)]; }

  int init() override;
  void restore() override;

  int read_from_memory(const uint8_t* data, int64_t nbr_bytes) override;
  int write_to_memory(uint8_t* data) const override;
  int64_t get_object_size() const override { return STATE_SIZE; }
  static int64_t get_max_size() { return STATE_SIZE; }

  // Dispatches one complete channel message to the channel states. Status bytes below 128 are
  // stray data and system messages (240 and above) are not channel messages: both are ignored.
  // Data bytes are masked to 7 bits first, so a note-on whose velocity masks to 0 is a note-off.
  void dispatch_channel_msg(int status, int data_1, int data_2, float detune);

protected:
  void do_set_pitch_bend_range(float range) override;
  double do_get_pitch_bend_range(int channel) override { return use_channel(channel).get_pitch_bend_range(); }
  virtual void process_control_change(int channel, int controller, int value) = 0;

private:
  MidiChannelState _chn_arr[NBR_CHN];
};

// An input port that also maps control changes and (N)RPN data entries to parameters.
class MidiInCcMixin : public MidiInChn {
public:
  void process_control_change(int channel, int controller, int value) override;

protected:
  // Maps a controller id and its 14-bit value to a parameter (through the manager's learn map).
  virtual void control_change_2_param(long ctrl_id, int value14) = 0;
};

}  // namespace rezi
