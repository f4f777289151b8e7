#pragma once
// What the two generators of a modulation block share: the watched signal (0 input, 1 .. 4
// bands 1 to 4, 5 output, -1 MIDI), the band switches, the published source and the routing
// that names the working buffer of each watched signal. Audio thread only.

#include <array>
#include <atomic>

#include "fourbrine/BufMgr.h"
#include "rezi/ModChannel.h"
#include "rezi/ModSrc.h"

namespace fourbrine {

class ModGeneratorBase {
public:
  enum { NBR_INPUTS = 6, INPUT_MIDI = -1 };

  rezi::ModSrc& use_mod_src() { return _src; }
  const rezi::ModSrc& use_mod_src() const { return _src; }
  // (band 0 .. 3, switched off): the source goes inactive while it watches that band.
  void mute_voice(int band, bool mute_flag);
  // The last sub-block found the source unheard and at rest (see step_unheard); a sub-block
  // passes over it while its channel stays unheard. A resting source has a channel (a
  // sub-block finds it unheard through its channel only).
  bool is_resting() const { return _rest; }
  // The flag of the stage that a raise of this generator's parameters raises too, after its
  // own (see ModulationStage::tick); none by default.
  void set_stage_raise(std::atomic<bool>* flag_ptr) { _stage_raise_ptr = flag_ptr; }

protected:
  // Any thread: after the generator's own flag.
  void raise_stage() {
    if (_stage_raise_ptr != nullptr) _stage_raise_ptr->store(true, std::memory_order_release);
  }
  void init_base(BufMgr& buf_mgr, float* const* buf_ptr_arr, int block, const char* name_fmt);
  // Publishes the value (voice -1) when it or the voice changed.
  void publish(float val) {
    if (val != _src.get_val() || _src.get_note() != -1) _src.set_val(val, -1);
  }
  // Marks the source active unless its band is switched off; tells the channel of a change.
  void update_activity() {
    const bool active = !(_input >= 0 && _input < NBR_INPUTS && _mute_arr[std::size_t(_input)]);
    if (active != _src.is_active()) set_activity(active);
  }
  // A sub-block of a source whose channel nobody listens to: activity brought up to date and 0
  // published, rest_more(), then _rest raised. While it stays raised such sub-blocks find all
  // of that as it is and pass over it: whatever may change the watched signal, a band switch
  // or the published value lowers it.
  template <class More>
  void step_unheard(More rest_more) {
    if (_rest) return;
    update_activity();
    rest_more();
    publish(0);
    _rest = true;
  }
  // The working buffer (BufMgr::BUF_LEN frames) of the watched signal; null for MIDI or a
  // buffer the routing has not named yet.
  const float* use_input_buf() const {
    if (_input < 0 || _input >= NBR_INPUTS || _buf_mgr_ptr == nullptr) return nullptr;
    const int buf = _buf_mgr_ptr->use_mod_input(_input)._buf;
    if (buf < 0 || buf >= BufMgr::NBR_BUFS || _buf_ptr_arr == nullptr) return nullptr;
    return _buf_ptr_arr[buf];
  }

  int _block = -1;
  std::array<bool, NBR_INPUTS> _mute_arr{};
  rezi::ModSrc _src;
  int _input = INPUT_MIDI;
  bool _rest = false;  // see step_unheard
  // Frames of the sub-block done; 0 from each tick on, and left at 0 while unheard.
  long _pos = 0;
  BufMgr* _buf_mgr_ptr = nullptr;
  float* const* _buf_ptr_arr = nullptr;
  std::atomic<bool>* _stage_raise_ptr = nullptr;

private:
  // The source's activity changed: set, and the channel told.
  void set_activity(bool active);
};

}  // namespace fourbrine
