// Random bytes into the program-slot, bank-image, bank-file and MIDI channel-state readers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rezi/BankManager.h"
#include "rezi/MidiChannelState.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const int64_t n = int64_t(size);

  rezi::ProgramSlot slot;
  if (slot.read_from_memory(data, n) == 0) {
    // The buffer is exactly the size the slot reports after the read, so a longer write leaves the
    // heap block, where a memory checker can see it.
    std::vector<uint8_t> out(std::size_t(slot.get_object_size()));
    slot.write_to_memory(out.data());
  }

  rezi::BankManager bank;
  if (bank.read_from_memory(data, n) == 0) {
    std::vector<uint8_t> out(std::size_t(bank.get_object_size()));
    bank.write_to_memory(out.data());
  }

  rezi::BankManager target(2);
  // The input's length picks the last argument: 4 bytes pass true, 5 pass false, so inputs of
  // differing lengths reach both.
  rezi::ZwpbFileOp::load_bank_mem(data, n, target, nullptr, size % 2 == 0);

  rezi::MidiReceiverInterface client;
  rezi::MidiChannelState chn;
  chn.init(client, 0);
  if (chn.read_from_memory(data, n) == 0) {
    uint8_t out[rezi::MidiChannelState::STATE_SIZE];
    chn.write_to_memory(out);
  }
  return 0;
}
