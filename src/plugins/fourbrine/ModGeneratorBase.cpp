/*
 * Sets up a modulation source and switches it on or off with its watched band, telling its
 * channel, if any.
 */
#include "fourbrine/ModGeneratorBase.h"

#include <cstdio>

#include "rezi/ModChannel.h"

namespace fourbrine {

void ModGeneratorBase::init_base(BufMgr& buf_mgr, float* const* buf_ptr_arr, int block, const char* name_fmt) {
  _buf_mgr_ptr = &buf_mgr;
  _buf_ptr_arr = buf_ptr_arr;
  _block = block;
  char name[64];
  std::snprintf(name, sizeof(name), name_fmt, block);
  _src.set_name(name);
  _mute_arr.fill(false);
  _rest = false;
}

void ModGeneratorBase::mute_voice(int band, bool mute_flag) {
  const int input = band + 1;
  // Bands 0 to 3 give inputs 1 to 4; inputs 0 and 5 cannot be muted here.
  if (input < 1 || input > 4) return;
  _mute_arr[std::size_t(input)] = mute_flag;
  _rest = false;
  // A switch for an unwatched band is only stored, for update_activity to read later.
  if (input == _input && _src.is_active() == mute_flag) set_activity(!mute_flag);
}

void ModGeneratorBase::set_activity(bool active) {
  _src.set_active(active);
  if (rezi::ModChannel* chn = _src.get_channel()) chn->source_activity_changed(&_src);
}

}  // namespace fourbrine
