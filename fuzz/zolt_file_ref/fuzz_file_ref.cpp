// Random bytes as a saved file reference (the bytes a state chunk or settings file hands back)
// and as a file URL text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zolt/sys/FileRefFactory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<zolt::archi::UByte> saved(data, data + size);
  zolt::sys::FileRefSPtr ref = zolt::sys::FileRefFactory::load(saved);
  if (ref) {
    std::vector<zolt::archi::UByte> again;
    ref->save(again);
    ref->get_name();
  }
  zolt::sys::FileRefFactory::from_file_url(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
