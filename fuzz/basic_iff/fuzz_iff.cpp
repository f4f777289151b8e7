// Random bytes as a chunk list, walked with its nested lists; and as text for the line
// splitter, the file-name matcher and the display shortener.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "basic/Crc32.h"
#include "basic/IffChunk.h"
#include "basic/fnc.h"

namespace {

long walk(const basic::IffChunk& first, int depth) {
  long sum = 0;
  for (basic::IffChunk c = first; !c.is_end(); c = c.jump_to_next(1)) {
    const long size = c.compute_aligned_size(1);
    if (size < 0) {
      break;
    }
    sum += basic::Crc32::compute(c.get_data(), size);
    if (depth < 4) {
      sum += walk(c.get_nested_chunk(), depth + 1);
    }
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  walk(basic::IffChunk(static_cast<const void*>(data), static_cast<long>(size)), 0);

  const std::string txt(reinterpret_cast<const char*>(data), size);
  const std::string line = txt.c_str();  // up to the first NUL
  std::vector<std::string> word_arr;
  basic::parse_line(word_arr, line.c_str(), " \t");
  const std::string::size_type mid = line.size() / 2;
  basic::test_filename(line.substr(0, mid).c_str(), line.substr(mid).c_str());
  basic::compact_string_for_display(line, static_cast<long>(size % 40), "/");
  return 0;
}
