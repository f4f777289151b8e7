/*
 * Stores value and key before notifying the channel, so destinations told through it read the new
 * pair.
 */
#include "rezi/ModSrc.h"

#include "rezi/ModChannel.h"

namespace rezi {

void ModSrc::set_val(float val, int note) {
  _val.store(val, std::memory_order_relaxed);
  _note.store(note, std::memory_order_relaxed);
  if (_channel_ptr != nullptr) _channel_ptr->value_changed();
}

}  // namespace rezi
