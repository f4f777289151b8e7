/*
 * Produces one control value per sub-block, published to the block's modulation channel. A
 * parameter change only raises a flag; the next tick takes it, converts the three times and puts
 * _pos back to 0, and the process call that follows reads from _pos and moves it on. set_cur_input
 * decides which of the two process paths runs: the follower on a watched buffer, or the glide on a
 * MIDI destination.
 */
#include "fourbrine/EfGeneratorUnit.h"

#include <cassert>

#include "basic/SharedPtr.h"
#include "fourbrine/BufMgr.h"
#include "rezi/ModChannel.h"
#include "rezi/ModWrapperBase.h"
#include "rezi/PluginInternal.h"
#include "rezi/TimeUnit.h"

namespace fourbrine {

// Pitch is the starting destination and the pointer is never null, so process_block_midi reads it
// without a test.
EfGeneratorUnit::EfGeneratorUnit() : _midi_dest_ptr(&_midi_pitch_dest) {}

int EfGeneratorUnit::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr, int block) {
  _time_unit_ptr = &plugin.get_time_unit();
  rezi::PluginInternal::ParamSPtr sptr[3] = {rezi::PluginInternal::ParamSPtr(_atk_ptr = new TimeParamAtk),
                                             rezi::PluginInternal::ParamSPtr(_hold_ptr = new TimeParamHold),
                                             rezi::PluginInternal::ParamSPtr(_rls_ptr = new TimeParamRls)};
  _atk_ptr->init(DEF_ATK, 0, block, *_time_unit_ptr);
  _hold_ptr->init(DEF_HOLD, 0, block, *_time_unit_ptr);
  _rls_ptr->init(DEF_RLS, 0, block, *_time_unit_ptr);
  for (auto& sp : sptr) plugin.register_param(sp, -1);
  for (auto& sp : sptr) sp->set_notified(this);
  init_base(buf_mgr, buf_ptr_arr, block, "Ef generator n\xB0%d");
  _glide.set_inertia_time(0);
  return 0;
}

void EfGeneratorUnit::init_data() {
  _glide.set_inertia_time(0);
  _mute_arr.fill(false);
  _rest = false;
}

void EfGeneratorUnit::notify(rezi::NotifierInterface& /*source*/) {
  // The flag goes up before the stage is raised, so that the tick this brings about finds it.
  _param_changed_flag.store(true, std::memory_order_release);
  raise_stage();
}

void EfGeneratorUnit::set_sample_freq(float fs) {
  _follower.clear_buffers();
  _pos = 0;
  publish(0);
  _follower.set_sample_freq(fs);
  _glide.set_sample_freq(fs);
}

void EfGeneratorUnit::reset_glide() {
  _glide._start = 0;
  _glide._target = 0;
  _glide._cur = 0;
  _glide._step = 0;
}

void EfGeneratorUnit::set_cur_input(int input) {
  _rest = false;
  if (input >= 0 && input < NBR_INPUTS) {
    _input = input;
    return;
  }
  // Any value outside the audio inputs selects MIDI; one that is neither pitch nor velocity keeps
  // the destination chosen before.
  _input = INPUT_MIDI;
  reset_glide();
  if (input == ParamBlockSrc::SRC_MIDI_PITCH) _midi_dest_ptr = &_midi_pitch_dest;
  if (input == ParamBlockSrc::SRC_MIDI_VELO) _midi_dest_ptr = &_midi_velo_dest;
}

void EfGeneratorUnit::apply_times() {
  const rezi::TimeUnit& tu = *_time_unit_ptr;
  const float atk = float(tu.convert_beats_to_time(_atk_ptr->get_val()));
  _follower.set_attack_time(atk);
  _follower.set_hold_time(float(tu.convert_beats_to_time(_hold_ptr->get_val())));
  _follower.set_release_time(float(tu.convert_beats_to_time(_rls_ptr->get_val())));
  // The attack also sets the glide, the only one of the three times that shapes the MIDI path.
  _glide.set_inertia_time(atk);
}

void EfGeneratorUnit::process_block_audio(long nbr_spl) {
  assert(_pos + nbr_spl <= BufMgr::BUF_LEN);
  rezi::ModChannel* chn = _src.get_channel();
  if (chn != nullptr) {
    update_activity();
    // The watched buffer is looked up only while the channel is listened to.
    const float* x = chn->get_status() ? use_input_buf() : nullptr;
    if (x != nullptr) {
      publish(_follower.analyse_block(x + _pos, nbr_spl));
    } else {
      // The follower is not run here, so its envelope stands still until the channel is heard
      // again.
      publish(0);
    }
  }
  _pos += nbr_spl;
}

void EfGeneratorUnit::process_block_midi(long nbr_spl) {
  _glide.set_val(rezi::ModWrapperBase::read_trigger(*_midi_dest_ptr));
  _glide.tick(nbr_spl);
  // The glide is first moved on by the whole sub-block, so this is its value at the end.
  publish(float(_glide._cur));
  _pos += nbr_spl;
}

void EfGeneratorUnit::clear_buffers() {
  _follower.clear_buffers();
  _pos = 0;
  publish(0);
  _rest = false;
}

void EfGeneratorUnit::set_default_state() {
  _atk_ptr->set_val(DEF_ATK);
  _hold_ptr->set_val(DEF_HOLD);
  _rls_ptr->set_val(DEF_RLS);
  reset_glide();
  clear_buffers();
}

}  // namespace fourbrine
