// Random bytes as the instrument's host state block: the state reader, and writing back what it
// accepted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "synquell/StateChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FbtStateData state;
  if (FbtStateCodec::read_state(data, long(size), state) == 0) {
    std::vector<uint8_t> out(std::size_t(StateChunk::get_max_size()));
    FbtStateCodec::write_state(out.data(), long(out.size()), state._cur_prog, state._bank, state._tess);
  }
  return 0;
}
