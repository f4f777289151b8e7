#pragma once

#include "zolt/util/BinaryStreamOutputBase.h"

#include <cstdint>
#include <vector>

namespace zolt::util {

// Binary output stream into a growing byte array. An overwrite that reaches past the stored
// bytes first grows the array with zero bytes.
class BinaryStreamOutput : public BinaryStreamOutputBase {
public:
  const std::vector<std::uint8_t>& use_bytes() const { return _bytes; }

protected:
  const std::uint8_t* do_data() const override { return _bytes.data(); }
  std::uint64_t do_size() const override { return _bytes.size(); }
  bool do_empty() const override { return _bytes.empty(); }
  void do_clear() override { _bytes.clear(); }
  std::uint8_t* do_use_for_write(std::uint64_t len) override;
  std::uint8_t* do_use_for_overwrite(std::uint64_t pos, std::uint64_t len) override;
  void do_write(const std::uint8_t* ptr, std::uint64_t len) override;
  void do_write_front(const std::uint8_t* ptr, std::uint64_t len) override;

private:
  std::vector<std::uint8_t> _bytes;
};

}  // namespace zolt::util
