#pragma once
// What the two generators of a modulation block share: the watched signal (0 input, 1 .. 4
// bands 1 to 4, 5 output, -1 MIDI), the band switches, the published source and the routing
// that names the working buffer of each watched signal. Audio thread only.

#include <array>

#include "rezi/ModSrc.h"

namespace fourbrine {

class BufMgr;


class ModGeneratorBase {
public:
  enum { NBR_INPUTS = 6, INPUT_MIDI = -1 };

  rezi::ModSrc& use_mod_src() { return _src; }
  const rezi::ModSrc& use_mod_src() const { return _src; }
  // (band 0 .. 3, switched off): the source goes inactive while it watches that band.
  void mute_voice(int band, bool mute_flag);

protected:
  void init_base(BufMgr& buf_mgr, float* const* buf_ptr_arr, int block, const char* name_fmt);
  // Publishes the value (voice -1) when it or the voice changed.
  void publish(float val);
  // Marks the source active unless its band is switched off; tells the channel of a change.
  void update_activity();
  // The working buffer (BufMgr::BUF_LEN frames) of the watched signal; null for MIDI or a
  // buffer the routing has not named yet.
  const float* use_input_buf() const;

  int _block = -1;
  std::array<bool, NBR_INPUTS> _mute_arr{};
  rezi::ModSrc _src;
  int _input = INPUT_MIDI;
  long _sub_block_len = -1;
  long _pos = 0;
  BufMgr* _buf_mgr_ptr = nullptr;
  float* const* _buf_ptr_arr = nullptr;
};

}  // namespace fourbrine
