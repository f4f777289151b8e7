/*
 * Sets up six blocks and connects them to the parameters, the modulation channels and the MIDI
 * filters, then passes the DSP object's calls on to both generators of each block. A changed
 * source parameter raises the block's flag and then the stage's; the next tick takes both and
 * hands the new source to the generators. Calls here that can wake a generator also lower the
 * stage's resting flag, so that its shortcuts stop applying. init has to come first, because it
 * creates the source parameter that the blocks read.
 */
#include "fourbrine/ModulationStage.h"

#include <cmath>

#include "basic/SharedPtr.h"
#include "fourbrine/FourbMidiModFiltersMgr.h"
#include "fourbrine/FourbModHostInterface.h"
#include "fourbrine/ParamBlock.h"
#include "rezi/PluginInternal.h"

namespace fourbrine {

// Block ----------------------------------------------------------------------------------------

int BlockUnit::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr, int block) {
  // _src_ptr only borrows the parameter; the block relies on the registration to keep it alive
  // once sptr goes out of scope.
  rezi::PluginInternal::ParamSPtr sptr(_src_ptr = new ParamBlockSrc);
  _src_ptr->rezi::ParamNumbered::init(0, 0, block);
  plugin.register_param(sptr, -1);
  _src_ptr->set_notified(this);
  _ef_gen.init(plugin, buf_mgr, buf_ptr_arr, block);
  _event_gen.init(plugin, buf_mgr, buf_ptr_arr, block);
  return 0;
}

void BlockUnit::notify(rezi::NotifierInterface& /*source*/) {
  _src_changed_flag.store(true, std::memory_order_release);
  // The block's own flag goes up first. In the other order a resting stage could take its flag,
  // find nothing in the block and leave the change waiting.
  if (_stage_raise_ptr != nullptr) _stage_raise_ptr->store(true, std::memory_order_release);
}

void BlockUnit::set_stage_raise(std::atomic<bool>* flag_ptr) {
  _stage_raise_ptr = flag_ptr;
  _event_gen.set_stage_raise(flag_ptr);
  _ef_gen.set_stage_raise(flag_ptr);
}

void BlockUnit::take_src() {
  // Rounds to the nearest source, so that 2.9999 gives 3 and not 2.
  const int input = int(std::floor(_src_ptr->get_val() + 0.5));
  _event_gen.set_cur_input(input);
  _ef_gen.set_cur_input(input);
}

void BlockUnit::set_sample_freq(float fs) {
  _event_gen.set_sample_freq(fs);
  _ef_gen.set_sample_freq(fs);
}

void BlockUnit::clear_buffers() {
  _event_gen.clear_buffers();
  _ef_gen.clear_buffers();
}

void BlockUnit::set_default_state() {
  _src_ptr->set_val(0);  // "Input"; notifies this block
  _event_gen.set_default_state();
  _ef_gen.set_default_state();
}

void BlockUnit::restore() {
  _event_gen.restore();
  _ef_gen.restore();
}

void BlockUnit::mute_voice(int band, bool mute_flag) {
  _event_gen.mute_voice(band, mute_flag);
  _ef_gen.mute_voice(band, mute_flag);
}

// Stage ----------------------------------------------------------------------------------------

int ModulationStage::init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr) {
  // The cast comes before the loops, so a wrong host throws before any parameter is registered.
  FourbMidiModFiltersMgr& midi = dynamic_cast<FourbModHostInterface&>(plugin).use_midi_filters_mgr();
  for (int i = 0; i < NBR_BLOCKS; ++i) {
    _blocks[std::size_t(i)].init(plugin, buf_mgr, buf_ptr_arr, i);
    _blocks[std::size_t(i)].set_stage_raise(&_raised);
  }
  for (int i = 0; i < NBR_BLOCKS; ++i) {
    BlockUnit& b = _blocks[std::size_t(i)];
    rezi::ModChannel& event_chn = _event_channels.use_channel(i);
    event_chn.set_src(b.use_event_gen().use_mod_src());
    event_chn.set_name(b.use_event_gen().use_mod_src().get_name());
    rezi::ModChannel& ef_chn = _ef_channels.use_channel(i);
    ef_chn.set_src(b.use_ef_gen().use_mod_src());
    ef_chn.set_name(b.use_ef_gen().use_mod_src().get_name());
    // The filters get addresses inside the blocks. These stay fixed because the blocks sit in an
    // array of a stage that cannot be copied.
    midi.use_filter_channel(FourbMidiModFiltersMgr::FILTER_TRIG).add_dest(&b.use_event_gen().use_midi_pitch_trig_dest());
    midi.use_filter_channel(FourbMidiModFiltersMgr::FILTER_TRIG_VELO)
        .add_dest(&b.use_event_gen().use_midi_velo_trig_dest());
    midi.use_filter_channel(FourbMidiModFiltersMgr::FILTER_VELO).add_dest(&b.use_ef_gen().use_midi_velocity_dest());
    midi.use_filter_channel(FourbMidiModFiltersMgr::FILTER_PITCH).add_dest(&b.use_ef_gen().use_midi_pitch_dest());
  }
  return 0;
}

void ModulationStage::reserve_nbr_dest(int nbr) {
  for (int i = 0; i < NBR_BLOCKS; ++i) {
    _ef_channels.use_channel(i).reserve_nbr_dest(nbr);
    _event_channels.use_channel(i).reserve_nbr_dest(nbr);
  }
}

void ModulationStage::tick_blocks(long nbr_spl) {
  bool src_flag = false;
  // The tick stands left of the "or": with src_flag first, the blocks after a changed one would
  // not be ticked.
  for (BlockUnit& b : _blocks) src_flag = b.tick(nbr_spl) || src_flag;
  if (src_flag) _resting_flag = false;
}


void ModulationStage::process_block_awake(long nbr_spl) {
  bool resting = true;
  for (BlockUnit& b : _blocks) {
    b.process_block(nbr_spl);
    resting = resting && b.is_resting();
  }
  _resting_flag = resting;
}

void ModulationStage::set_sample_freq(float fs) {
  for (BlockUnit& b : _blocks) b.set_sample_freq(fs);
}

void ModulationStage::update_time() {
  for (BlockUnit& b : _blocks) b.update_time();
}

void ModulationStage::clear_buffers() {
  _resting_flag = false;
  for (BlockUnit& b : _blocks) b.clear_buffers();
}

void ModulationStage::set_default_state() {
  _resting_flag = false;
  for (BlockUnit& b : _blocks) b.set_default_state();
}

void ModulationStage::restore() {
  _resting_flag = false;
  // Makes the next check at rest read the channels again instead of using the answer from before
  // the restore.
  _status_changed.set();
  for (BlockUnit& b : _blocks) b.restore();
}

void ModulationStage::mute_voice(int band, bool mute_flag) {
  _resting_flag = false;
  for (BlockUnit& b : _blocks) b.mute_voice(band, mute_flag);
}

}  // namespace fourbrine
