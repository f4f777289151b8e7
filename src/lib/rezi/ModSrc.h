#pragma once

#include <atomic>

#include "rezi/ModBase.h"

namespace rezi {

class ModChannel;

// One modulation value produced by its owner, with the MIDI key it belongs to (-1: none).
class ModSrc : public ModBase {
public:
  ModSrc() = default;
  explicit ModSrc(const std::string& name) : ModBase(name) {}

  // Stores the value and the key, then tells the channel when connected.
  void set_val(float val, int note);
  float get_val() const { return _val.load(std::memory_order_relaxed); }
  int get_note() const { return _note.load(std::memory_order_relaxed); }

  bool is_active() const { return _active_flag.load(std::memory_order_relaxed); }
  // The owner then calls source_activity_changed on the channel.
  void set_active(bool flag) { _active_flag.store(flag, std::memory_order_relaxed); }

  ModChannel* get_channel() const { return _channel_ptr; }
  void set_channel(ModChannel* channel_ptr) { _channel_ptr = channel_ptr; }

private:
  ModChannel* _channel_ptr = nullptr;
  // Written on the audio thread, read there by the destinations' owners and on the main thread
  // by the editor's probes.
  std::atomic<float> _val{0.0f};
  std::atomic<int> _note{-1};
  std::atomic<bool> _active_flag{true};
};

}  // namespace rezi
