#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zolt::util {

// Reads big-endian values from a byte block that the caller owns, never past its end.
// Every operation that can fail takes a place text, logged at ERROR on failure (null logs
// nothing), and returns 0 or ERR_END_OF_STREAM (-3994).
class BinaryStreamInput {
public:
  static constexpr int ERR_END_OF_STREAM = -3994;

  BinaryStreamInput() = default;
  BinaryStreamInput(const std::uint8_t* data_ptr, std::uint64_t len);
  // Reads the vector's bytes in place: the vector must outlive the stream, unchanged.
  explicit BinaryStreamInput(const std::vector<std::uint8_t>& data);
  // A copy starts again at the beginning.
  BinaryStreamInput(const BinaryStreamInput& other);
  BinaryStreamInput& operator=(const BinaryStreamInput& other);
  virtual ~BinaryStreamInput() = default;

  const std::uint8_t* data() const;
  std::uint64_t size() const;
  bool empty() const;
  std::uint64_t tell() const;

  int seek_beg(std::uint64_t pos, const char* place_0);
  int seek_end(std::uint64_t offset, const char* place_0);
  int advance(std::int64_t dist, const char* place_0);

  int read(bool& val, const char* place_0);
  int read(std::uint8_t& val, const char* place_0);
  int read(std::int8_t& val, const char* place_0);
  int read(std::uint16_t& val, const char* place_0);
  int read(std::int16_t& val, const char* place_0);
  int read(std::uint32_t& val, const char* place_0);
  int read(std::int32_t& val, const char* place_0);
  int read(std::uint64_t& val, const char* place_0);
  int read(std::int64_t& val, const char* place_0);
  int read(float& val, const char* place_0);
  int read(double& val, const char* place_0);
  int read(void*& val, const char* place_0);
  int read(const void*& val, const char* place_0);
  int read(std::string& val, const char* place_0);
  // Hands out a pointer into the block (no copy) and skips len bytes; null on failure.
  int read(const std::uint8_t*& ptr, std::uint64_t len, const char* place_0);

private:
  int read_1(std::uint8_t& val, const char* place_0);
  int read_2(std::uint16_t& val, const char* place_0);
  int read_4(std::uint32_t& val, const char* place_0);
  int read_8(std::uint64_t& val, const char* place_0);
  static int fail(const char* place_0);

  const std::uint8_t* _data_ptr = nullptr;
  std::uint64_t _len = 0;
  std::uint64_t _pos = 0;
};

}  // namespace zolt::util
