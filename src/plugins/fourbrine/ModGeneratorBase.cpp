#include "fourbrine/ModGeneratorBase.h"

#include <cstdio>

#include "fourbrine/BufMgr.h"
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
}

void ModGeneratorBase::mute_voice(int band, bool mute_flag) {
  const int input = band + 1;
  if (input < 1 || input > 4) return;
  _mute_arr[std::size_t(input)] = mute_flag;
  if (input == _input && _src.is_active() == mute_flag) {
    _src.set_active(!mute_flag);
    if (rezi::ModChannel* chn = _src.get_channel()) chn->source_activity_changed(&_src);
  }
}

void ModGeneratorBase::publish(float val) {
  if (val != _src.get_val() || _src.get_note() != -1) _src.set_val(val, -1);
}

void ModGeneratorBase::update_activity() {
  const bool active = !(_input >= 0 && _input < NBR_INPUTS && _mute_arr[std::size_t(_input)]);
  if (active == _src.is_active()) return;
  _src.set_active(active);
  if (rezi::ModChannel* chn = _src.get_channel()) chn->source_activity_changed(&_src);
}

const float* ModGeneratorBase::use_input_buf() const {
  if (_input < 0 || _input >= NBR_INPUTS || _buf_mgr_ptr == nullptr) return nullptr;
  const int buf = _buf_mgr_ptr->use_mod_input(_input)._buf;
  if (buf < 0 || buf >= BufMgr::NBR_BUFS || _buf_ptr_arr == nullptr) return nullptr;
  return _buf_ptr_arr[buf];
}

}  // namespace fourbrine
