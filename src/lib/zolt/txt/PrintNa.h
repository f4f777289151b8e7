#pragma once

#include "zolt/txt/PrintInterface.h"

#include <cstdint>

namespace zolt::txt::out {

// Formatted output into a caller's character buffer, without any allocation.
// The buffer must hold capacity + 1 bytes (pass 1023 for a 1024-byte buffer); it is always
// terminated after printing, and characters beyond the capacity are dropped but counted.
class PrintNa : public PrintInterface {
public:
  PrintNa(char* buf_ptr, std::int64_t capacity);
  ~PrintNa() override = default;

  void print_begin() override;
  void print_char(char c) override;
  void print_end() override;

protected:
  void do_reset() override;
  bool do_is_truncated() const override;
  std::int64_t do_get_string_len() const override;

private:
  char* _buf_ptr;
  std::int64_t _capacity;
  std::int64_t _len = 0;
};

}  // namespace zolt::txt::out
