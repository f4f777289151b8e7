/*
 * Reads a destination's trigger value through its channel, and passes activity changes on to that
 * channel.
 */
#include "rezi/ModWrapperBase.h"

#include "rezi/ModChannel.h"
#include "rezi/ModDest.h"
#include "rezi/ModSrc.h"

namespace rezi {

float ModWrapperBase::read_trigger(const ModDest& dest) {
  const ModChannel* channel_ptr = dest.get_channel();
  const ModSrc* src_ptr = channel_ptr != nullptr ? channel_ptr->get_src() : nullptr;
  return src_ptr != nullptr ? src_ptr->get_val() : 0.0f;
}

void ModWrapperBase::set_dest_active(ModDest& dest, bool flag) {
  if (dest.is_active() == flag) return;
  // The flag is set first, so the channel sees the new state when it is told.
  dest.set_active(flag);
  ModChannel* channel_ptr = dest.get_channel();
  if (channel_ptr != nullptr) channel_ptr->dest_activity_changed(&dest);
}

}  // namespace rezi
