/*
 * Abstract access to modulation channels by index, with a callback for a change in a channel's
 * status.
 */
#pragma once

namespace rezi {

class ModChannel;

class ModChannelContainerInterface {
public:
  virtual ~ModChannelContainerInterface() = default;
  virtual int get_nbr_chn() const = 0;
  virtual const ModChannel& use_channel(int index) const = 0;
  virtual ModChannel& use_channel(int index) = 0;
  virtual void channel_status_changed() = 0;
};

}  // namespace rezi
