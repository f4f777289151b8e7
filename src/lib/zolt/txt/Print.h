#pragma once

#include "zolt/txt/PrintInterface.h"

#include <string>

namespace zolt::txt::out {

// Formatted output into a string owned by the object.
class Print : public PrintInterface {
public:
  Print() = default;
  ~Print() override = default;

  operator const std::string&() const { return _str; }

  void print_begin() override;
  void print_char(char c) override;
  void print_end() override;

protected:
  void do_reset() override;
  bool do_is_truncated() const override;
  std::int64_t do_get_string_len() const override;

private:
  std::string _str;
};

}  // namespace zolt::txt::out
