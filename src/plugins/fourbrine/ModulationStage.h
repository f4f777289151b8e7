#pragma once
// The source side of the modulation: six blocks, each watching one signal (the input, a band,
// the output or MIDI notes) with an event generator and an envelope-follower generator, which
// publish on two containers of six channels: the event channels (they trigger the ADSRs of the
// modulatable values) and the envelope-follower channels (they feed their follower inputs).
// Per sub-block the DSP object ticks the stage before the bands and lets it analyse the
// sub-block after them, so what it publishes reaches the values in the next sub-block.
//
// Audio thread only, except the source parameters' notifications, which only raise flags.

#include <array>
#include <atomic>

#include "fourbrine/EfGeneratorUnit.h"
#include "fourbrine/EventGeneratorUnit.h"
#include "rezi/ModChannelContainer.h"
#include "rezi/NotificationFlag.h"

namespace rezi {
class PluginInternal;
}

namespace fourbrine {

class BufMgr;
class ParamBlockSrc;

class BlockUnit : public rezi::NotifiedInterface {
public:
  BlockUnit() = default;
  ~BlockUnit() override = default;
  BlockUnit(const BlockUnit&) = delete;
  BlockUnit& operator=(const BlockUnit&) = delete;

  int init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr, int block);
  void notify(rezi::NotifierInterface& source) override;
  // Once per sub-block each, inlined in the stage's loops. True when the block took a new
  // source (both generators then wake).
  bool tick(long nbr_spl) {
    const bool src_flag = rezi::take_raised(_src_changed_flag);
    if (src_flag) take_src();
    _event_gen.tick(nbr_spl);
    _ef_gen.tick(nbr_spl);
    return src_flag;
  }
  void process_block(long nbr_spl) {
    _event_gen.process_block(nbr_spl);
    _ef_gen.process_block(nbr_spl);
  }
  // Both generators found their sources unheard and at rest in the last sub-block.
  bool is_resting() const { return _event_gen.is_resting() && _ef_gen.is_resting(); }
  // The stage's flag that the source's and the generators' raises raise too, after their own.
  void set_stage_raise(std::atomic<bool>* flag_ptr);
  void set_sample_freq(float fs);
  void update_time() { _ef_gen.update_time(); }
  void clear_buffers();
  void set_default_state();
  void restore();
  void mute_voice(int band, bool mute_flag);

  EventGeneratorUnit& use_event_gen() { return _event_gen; }
  const EventGeneratorUnit& use_event_gen() const { return _event_gen; }
  EfGeneratorUnit& use_ef_gen() { return _ef_gen; }
  const EfGeneratorUnit& use_ef_gen() const { return _ef_gen; }
  ParamBlockSrc& use_src_param() const { return *_src_ptr; }

private:
  // The block's source parameter changed: both generators watch the new signal.
  void take_src();

  EventGeneratorUnit _event_gen;
  EfGeneratorUnit _ef_gen;
  ParamBlockSrc* _src_ptr = nullptr;
  std::atomic<bool> _src_changed_flag{false};
  std::atomic<bool>* _stage_raise_ptr = nullptr;
};

class ModulationStage {
public:
  enum { NBR_BLOCKS = 6 };

  ModulationStage() {
    _ef_channels.set_notified(&_status_changed);
    _event_channels.set_notified(&_status_changed);
  }
  virtual ~ModulationStage() = default;
  ModulationStage(const ModulationStage&) = delete;
  ModulationStage& operator=(const ModulationStage&) = delete;

  // Throws std::bad_cast when the plug-in is not the Fourbrine DSP object.
  int init(rezi::PluginInternal& plugin, BufMgr& buf_mgr, float* const* buf_ptr_arr);
  void reserve_nbr_dest(int nbr);
  // Inline, so that a resting stage's tick costs no call. Whatever a block's tick takes is
  // raised before _raised: a raise that lands after the exchange waits for the next tick,
  // which the flag raised again then makes.
  void tick(long nbr_spl) {
    if (_resting_flag && !rezi::take_raised(_raised, std::memory_order_acquire)) return;
    tick_blocks(nbr_spl);
  }
  // Inline, so that the usual sub-block's check (every generator resting, on its channel here,
  // and still unheard: each would pass over the sub-block) costs no call.
  void process_block(long nbr_spl) {
    if (!passes_over()) process_block_awake(nbr_spl);
  }
  // Whether process_block would pass over the sub-block now (no generator reads its signal).
  // The channels are read again only after one of them told its container of a change.
  bool passes_over() {
    if (!_resting_flag) return false;
    if (_status_changed()) {
      _status_changed.reset();
      _unheard_flag = all_channels_unheard();
    }
    return _unheard_flag;
  }
  // process_block past its check for a stage at rest.
  void process_block_awake(long nbr_spl);
  // tick past its check for a stage at rest.
  void tick_blocks(long nbr_spl);
  void set_sample_freq(float fs);
  void update_time();
  void clear_buffers();
  void set_default_state();
  void restore();
  void mute_voice(int band, bool mute_flag);

  // Block 0 .. 5; another index throws std::out_of_range.
  BlockUnit& use_block_unit(int index) { return _blocks.at(std::size_t(index)); }
  const BlockUnit& use_block_unit(int index) const { return _blocks.at(std::size_t(index)); }
  rezi::ModChannelContainer<NBR_BLOCKS>& use_ef_channels() { return _ef_channels; }
  rezi::ModChannelContainer<NBR_BLOCKS>& use_event_channels() { return _event_channels; }

private:
  // Whether no generator's channel is heard, read on the stage's own channels (the ones the
  // generators publish on, bound by init).
  bool all_channels_unheard() const {
#pragma GCC unroll 6
    for (int i = 0; i < NBR_BLOCKS; ++i) {
      if (_event_channels.use_channel(i).get_status() || _ef_channels.use_channel(i).get_status()) return false;
    }
    return true;
  }

  std::array<BlockUnit, NBR_BLOCKS> _blocks;
  // Every generator rested in the last sub-block (audio thread): a tick with nothing raised
  // would change nothing then, and is passed over. Whatever wakes a generator outside
  // process_block (a new source, a band switch, a clear or a restore) lowers it too, so that
  // while it is up every generator rests on its channel of the stage's containers.
  bool _resting_flag = false;
  // Raised (any thread) after any block's or generator's own flag, taken by a tick that finds
  // every generator resting: while it stays down nothing waits for a tick. Up at first, so that
  // what was raised before the blocks were bound to it is seen.
  std::atomic<bool> _raised{true};
  // Raised (any thread) by both containers at each change of a channel's status; up at first.
  // _unheard_flag is what all_channels_unheard found when it was last taken.
  rezi::NotificationFlag _status_changed{true};
  bool _unheard_flag = false;
  rezi::ModChannelContainer<NBR_BLOCKS> _ef_channels;
  rezi::ModChannelContainer<NBR_BLOCKS> _event_channels;
};

}  // namespace fourbrine
