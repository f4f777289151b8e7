// Random bytes as the distortion effect's host state image: the state reader, and writing back
// what it accepted.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "grindace/StateChunk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  GrindaceStateData state;
  const int ret = GrindaceStateCodec::read_state(data, long(size), state);
  if (ret == 0 || ret == -5 || ret == -6) {
    std::vector<uint8_t> out(static_cast<std::size_t>(StateChunk::get_max_size()));
    GrindaceStateCodec::write_state(out.data(), long(out.size()), state._cur_prog, state._bank, state._tess,
                                    state._misc);
  }
  return 0;
}
