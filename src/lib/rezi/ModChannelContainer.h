#pragma once

#include <array>

#include "rezi/ModChannel.h"
#include "rezi/ModChannelContainerInterface.h"
#include "rezi/NotificationFlag.h"

namespace rezi {

// N modulation channels that belong to this container; a channel whose active state changed
// makes the container notify its listener, when one is attached.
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
  void channel_status_changed() override { notify_change(); }

private:
  std::array<ModChannel, N> _channels;
};

}  // namespace rezi
