#pragma once
// The host adapters' hand-over of a bank to the DSP object at the start of a render block.

#include <cstdint>

#include "basic/LockFreeBuffer.h"
#include "rezi/BankManager.h"
#include "rezi/DspInterface.h"

namespace rezi {

// Render thread, once buffer.has_new_value(): offers the DSP the bank that waits. A bank the DSP
// did not take is not offered again (a DSP that keeps no bank leaves the buffer as it was, and
// would be called at every block); one written since (the DSP's read found the main thread
// writing it) is.
inline void offer_bank(DspInterface& dsp, basic::LockFreeBuffer<BankManager>& buffer) {
  const std::uint32_t mark = buffer.waiting_mark();
  dsp.update_bank(buffer);
  buffer.discard_if_unchanged(mark);
}

}  // namespace rezi
