// Random settings text into the meta-patch map reader, and each of its lines into the keyboard
// morph parameters' text readers. A map read from a tree must write and read back to the same
// map; scanned values stay inside their parameter's range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "basic/ConfKeyFactory.h"
#include "basic/ConfKeyInterface.h"
#include "basic/ConfKeyMulti.h"
#include "rezi/MetaPLoader.h"
#include "rezi/TessParams.h"

namespace {

void check_range(const rezi::NormalizedParamInterface& p, const std::string& line, double lo, double hi) {
  bool ok = false;
  const double v = p.scan_val(line.c_str(), ok);
  if (ok && !(v >= lo && v <= hi)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  static rezi::ParamMKbdMidiCh chn;
  static rezi::ParamMKbdOffset offset;
  static rezi::ParamMKbdOffsetLoop offset_loop;
  static rezi::ParamMKbdSensit sens;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    check_range(chn, line, -1, 15);
    check_range(offset, line, -1, 9);
    check_range(offset_loop, line, -2, 9);
    check_range(sens, line, 0, 1);
  }

  basic::ConfKeyFactory& f = basic::ConfKeyFactory::get_instance();
  std::unique_ptr<basic::ConfKeyInterface> key = f.create_key(text);
  auto* root = dynamic_cast<basic::ConfKeyMulti*>(key.get());
  if (root == nullptr) return 0;
  rezi::MetaPLoader loader;
  if (loader.load_settings(*root) != 0) return 0;
  for (const auto& entry : loader.use_map()) {
    if (entry.first < 0) std::abort();
  }
  basic::ConfKeyMulti saved("root");
  if (loader.save_settings(saved) != 0) std::abort();
  rezi::MetaPLoader again;
  again.load_settings(saved);
  if (again.use_map() != loader.use_map()) std::abort();
  return 0;
}
