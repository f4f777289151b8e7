// Random text into the settings reader. A text that reads without error must write and read
// back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  basic::ConfKeyFactory& f = basic::ConfKeyFactory::get_instance();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<basic::ConfKeyInterface> key = f.create_key(text);
  if (!key || f.get_last_error() != 0) {
    return 0;
  }
  std::string first;
  try {
    key->write_to_string(first);
  } catch (const std::runtime_error&) {
    return 0;  // a key without a name cannot be written
  }
  std::unique_ptr<basic::ConfKeyInterface> again = f.create_key(first);
  if (!again || f.get_last_error() != 0) {
    std::abort();
  }
  std::string second;
  again->write_to_string(second);
  if (second != first) {
    std::abort();
  }
  return 0;
}
