#pragma once

#include <array>
#include <atomic>

#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/NotificationFlag.h"

namespace rezi {

// N modulation channels that belong to this container; a channel whose active state changed
// makes the container notify its listener, when one is attached, and its activity watcher.
//
// The watcher may be attached and detached on another thread while the channels change on the
// audio thread (an editor that opens and closes): its pointer is atomic, and the watcher's
// notify must only hand the news over (raise a flag) since it runs on the audio thread.
template <int N>
class ModChannelContainer : public ModChannelContainerInterface, public NotifierInterface {
public:
  ModChannelContainer() {
    for (ModChannel& c : _channels) c.set_container(this);
  }
  ~ModChannelContainer() override = default;
  ModChannelContainer(const ModChannelContainer&) = delete;
  ModChannelContainer& operator=(const ModChannelContainer&) = delete;

  int get_nbr_chn() const override { return N; }
  const ModChannel& use_channel(int index) const override { return _channels[std::size_t(index)]; }
  ModChannel& use_channel(int index) override { return _channels[std::size_t(index)]; }
  void channel_status_changed() override {
    notify_change();
    if (NotifiedInterface* w = _watcher.load(std::memory_order_acquire)) w->notify(*this);
  }
  void set_activity_watcher(NotifiedInterface* watcher) { _watcher.store(watcher, std::memory_order_release); }
  NotifiedInterface* get_activity_watcher() const { return _watcher.load(std::memory_order_acquire); }

private:
  std::array<ModChannel, N> _channels;
  std::atomic<NotifiedInterface*> _watcher{nullptr};
};

}  // namespace rezi
