#pragma once

#include <atomic>

#include "rezi/ModBase.h"

namespace rezi {

class ModChannel;
class ModDestContainerInterface;

// One input of a modulated object. Only ModChannel links and unlinks it.
class ModDest : public ModBase {
public:
  ModDest() = default;
  explicit ModDest(const std::string& name) : ModBase(name) {}

  void set_container(ModDestContainerInterface* container_ptr) { _container_ptr = container_ptr; }
  ModDestContainerInterface* get_container() const { return _container_ptr; }

  // Stores the link (null: disconnected), then tells the container.
  void set_channel(ModChannel* channel_ptr);
  ModChannel* get_channel() const { return _channel_ptr.load(std::memory_order_acquire); }

  bool is_active() const { return _active_flag.load(std::memory_order_relaxed); }
  // The owner then calls dest_activity_changed on the channel, when connected.
  void set_active(bool flag) { _active_flag.store(flag, std::memory_order_relaxed); }

private:
  // Changed on the thread that connects, read by the owner inside the audio thread's fan-out.
  std::atomic<ModChannel*> _channel_ptr{nullptr};
  ModDestContainerInterface* _container_ptr = nullptr;
  std::atomic<bool> _active_flag{true};
};

}  // namespace rezi
