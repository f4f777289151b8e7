#pragma once

namespace zolt::txt::out {

// Character device that the argument formatters write to.
class DevInterface {
public:
  virtual ~DevInterface() = default;

  virtual void print_begin() = 0;
  virtual void print_char(char c) = 0;
  virtual void print_end() = 0;
};

}  // namespace zolt::txt::out
