#pragma once

namespace rezi {

// The 21 MIDI sources of per-parameter MIDI control; the number is also the index of the
// source's channel. -1 means not connected.
class MPCMidiSrcType {
public:
  enum SrcType {
    SrcType_NONE = -1,
    SrcType_KEY_PITCH = 0,
    SrcType_LOW_KEY_PITCH,
    SrcType_HIGH_KEY_PITCH,
    SrcType_KEY_VELO,
    SrcType_AFTERTOUCH,
    SrcType_CHN_PRESSURE,
    SrcType_MOD_WHEEL,
    SrcType_BREATH,
    SrcType_FOOT_PEDAL,
    SrcType_PORTAMENTO,
    SrcType_VOLUME,
    SrcType_BALANCE,
    SrcType_FX_CTRL_1,
    SrcType_FX_CTRL_2,
    SrcType_SND_VARIATION,
    SrcType_TIMBRE,
    SrcType_ATTACK,
    SrcType_RELEASE,
    SrcType_BRIGHTNESS,
    SrcType_TREMOLO,
    SrcType_PITCH_WHEEL,

    SrcType_NBR_ELT
  };

  static const char* const _short_name_0_arr[SrcType_NBR_ELT];
  static const char* const _long_name_0_arr[SrcType_NBR_ELT];

  static bool is_valid(int src) { return src >= 0 && src < SrcType_NBR_ELT; }
};

}  // namespace rezi
