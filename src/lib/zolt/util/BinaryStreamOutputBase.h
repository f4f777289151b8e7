#pragma once

#include <cstdint>
#include <string>

namespace zolt::util {

// Writes values in big-endian layout into a byte storage that the derived class supplies.
// Nothing is reported: the derived class is responsible for its storage.
class BinaryStreamOutputBase {
public:
  virtual ~BinaryStreamOutputBase() = default;

  const std::uint8_t* data() const { return do_data(); }
  std::uint64_t size() const { return do_size(); }
  bool empty() const { return do_empty(); }
  void clear() { do_clear(); }

  void write(bool val);
  void write(std::uint8_t val);
  void write(std::int8_t val);
  void write(std::uint16_t val);
  void write(std::int16_t val);
  void write(std::uint32_t val);
  void write(std::int32_t val);
  void write(std::uint64_t val);
  void write(std::int64_t val);
  void write(float val);
  void write(double val);
  void write(void* val);
  void write(const void* val);
  void write(const std::string& val);
  void write(const std::uint8_t* ptr, std::uint64_t len);
  void write_front(const std::uint8_t* ptr, std::uint64_t len);

  void overwrite(bool val, std::uint64_t pos);
  void overwrite(std::uint8_t val, std::uint64_t pos);
  void overwrite(std::int8_t val, std::uint64_t pos);
  void overwrite(std::uint16_t val, std::uint64_t pos);
  void overwrite(std::int16_t val, std::uint64_t pos);
  void overwrite(std::uint32_t val, std::uint64_t pos);
  void overwrite(std::int32_t val, std::uint64_t pos);
  void overwrite(std::uint64_t val, std::uint64_t pos);
  void overwrite(std::int64_t val, std::uint64_t pos);
  void overwrite(float val, std::uint64_t pos);
  void overwrite(double val, std::uint64_t pos);
  void overwrite(const std::string& val, std::uint64_t pos);
  void overwrite(const std::uint8_t* ptr, std::uint64_t len, std::uint64_t pos);

protected:
  virtual const std::uint8_t* do_data() const = 0;
  virtual std::uint64_t do_size() const = 0;
  virtual bool do_empty() const = 0;
  virtual void do_clear() = 0;
  // Grows the storage by len bytes at the end and returns those bytes.
  virtual std::uint8_t* do_use_for_write(std::uint64_t len) = 0;
  // The len stored bytes from pos on.
  virtual std::uint8_t* do_use_for_overwrite(std::uint64_t pos, std::uint64_t len) = 0;
  virtual void do_write(const std::uint8_t* ptr, std::uint64_t len) = 0;
  virtual void do_write_front(const std::uint8_t* ptr, std::uint64_t len) = 0;
};

}  // namespace zolt::util
