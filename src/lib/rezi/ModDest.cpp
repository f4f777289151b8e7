/*
 * Stores the link before calling the container, so the callback already sees the new channel.
 */
#include "rezi/ModDest.h"

#include "rezi/ModDestContainerInterface.h"

namespace rezi {

void ModDest::set_channel(ModChannel* channel_ptr) {
  _channel_ptr.store(channel_ptr, std::memory_order_release);
  if (_container_ptr != nullptr) _container_ptr->dest_connection_changed(this);
}

}  // namespace rezi
