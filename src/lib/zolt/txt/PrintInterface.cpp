/*
 * Turns a format string and a chain of arg() calls into characters sent to the derived class's
 * print_char(). print() and cat() first scan the format silently to learn the highest placeholder
 * number; arg() then stores values in call order until that many are held, and a second scan
 * prints text and values together. A format that is null, malformed or asks for more than
 * MAX_NBR_ARGS values leaves the object reset, and later arg() calls then store values but print
 * nothing.
 */
#include "zolt/txt/PrintInterface.h"

#include "zolt/txt/ArgFloat.h"
#include "zolt/txt/ArgInt.h"
#include "zolt/txt/ArgString.h"
#include "zolt/txt/FmtInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <cstring>

namespace zolt::txt::out {

namespace {

// Placeholder numbers above this stop counting; anything above MAX_NBR_ARGS makes the
// format inert anyway.
constexpr std::int64_t NUMBER_CAP = 1000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

PrintInterface& PrintInterface::print(const char* format_0) {
  // The old text is dropped here, not at the first write, so in Print and PrintNa a chain that
  // never gets all its values reports length 0, not the previous output.
  reset();
  _append_flag = false;
  print_common(format_0);
  return *this;
}

PrintInterface& PrintInterface::cat(const char* format_0) {
  _append_flag = true;
  print_common(format_0);
  return *this;
}

void PrintInterface::reset() {
  _format_0 = nullptr;
  _nbr_fields = 0;
  _nbr_args = 0;
  _append_flag = false;
  _output_begun_flag = false;
  do_reset();
}

void PrintInterface::print_common(const char* format_0) {
  _format_0 = format_0;
  _nbr_args = 0;
  const std::int64_t highest = find_higher_arg_in_format_string();
  // The cast turns the error result -1 into a huge number, so one comparison rejects errors and
  // numbers above 64 alike. The reset also drops text from earlier calls, even for cat().
  if (static_cast<std::uint64_t>(highest) > static_cast<std::uint64_t>(MAX_NBR_ARGS)) {
    reset();
    return;
  }
  _nbr_fields = highest;
  // Without placeholders both counts are 0 and no arg() call would trigger the output, so plain
  // text is written at once.
  if (_format_0 != nullptr && _nbr_args == _nbr_fields) {
    write_if_complete();
  }
}

std::int64_t PrintInterface::find_higher_arg_in_format_string() { return scan_format_string(false); }

// One state machine serves both passes, so counting and printing agree on where a placeholder
// ends. "%2% of %1%" gives 2, text without placeholders 0, and "50%", which ends inside a
// placeholder, -1.
std::int64_t PrintInterface::scan_format_string(bool emit_flag) {
  if (_format_0 == nullptr) {
    return -1;
  }
  enum State { State_TEXT, State_PERCENT, State_NUMBER, State_OPTIONS };
  State state = State_TEXT;
  std::int64_t highest = 0;
  std::int64_t number = 0;
  std::int64_t opt_start = 0;
  for (std::int64_t pos = 0; _format_0[pos] != '\0'; ++pos) {
    const char c = _format_0[pos];
    switch (state) {
      case State_TEXT:
        if (c == '%') {
          state = State_PERCENT;
        } else if (emit_flag) {
          print_char(c);
        }
        break;
      case State_PERCENT:
        if (is_digit(c)) {
          state = State_NUMBER;
          number = c - '0';
        } else {
          state = State_TEXT;
          if (emit_flag) {
            // "%%" prints one percent sign, while "%x" is no placeholder and prints as it stands.
            print_char('%');
            if (c != '%') {
              print_char(c);
            }
          }
        }
        break;
      case State_NUMBER:
        if (is_digit(c)) {
          // Testing before multiplying limits the number to 999 * 10 + 9 = 9999, so a long run of
          // digits cannot overflow.
          if (number < NUMBER_CAP) {
            number = number * 10 + (c - '0');
          }
        } else {
          if (number > highest) {
            highest = number;
          }
          if (c == '%') {
            if (emit_flag) {
              write_arg(number - 1, pos, 0);
            }
            state = State_TEXT;
          } else {
            state = State_OPTIONS;
            // The options include this first character after the digits: "%12ab%" means number 12
            // with the options "ab", length 2.
            opt_start = pos;
          }
        }
        break;
      case State_OPTIONS:
        if (c == '%') {
          if (emit_flag) {
            write_arg(number - 1, opt_start, pos - opt_start);
          }
          state = State_TEXT;
        }
        break;
    }
  }
  return (state == State_TEXT) ? highest : -1;
}

void PrintInterface::arg_generic(const void* src_ptr, std::size_t len, ArgInfo::Type type, std::int64_t p1,
                                 std::int64_t p2, std::int64_t p3, std::int64_t p4) {
  if (_nbr_args >= MAX_NBR_ARGS) {
    return;
  }
  ArgInfo& rec = _arg_arr[_nbr_args];
  rec._type = type;
  std::memset(rec._val._bytes, 0, sizeof(rec._val._bytes));
  std::memcpy(rec._val._bytes, src_ptr, len < sizeof(rec._val._bytes) ? len : sizeof(rec._val._bytes));
  rec._param_arr[0] = p1;
  rec._param_arr[1] = p2;
  rec._param_arr[2] = p3;
  rec._param_arr[3] = p4;
  ++_nbr_args;
  // Testing for equality makes the output happen once: surplus arg() calls push the count past
  // _nbr_fields and trigger nothing.
  if (_format_0 != nullptr && _nbr_args == _nbr_fields) {
    write_if_complete();
  }
}

void PrintInterface::write_if_complete() {
  // print_begin() is skipped only when cat() continues an output already begun; cat() on a fresh
  // object still begins one.
  if (!_output_begun_flag || !_append_flag) {
    print_begin();
    _output_begun_flag = true;
  }
  scan_format_string(true);
  print_end();
}

void PrintInterface::write_arg(std::int64_t index, std::int64_t opt_pos, std::int64_t opt_len) {
  // "%0%" names no record and prints nothing.
  if (index < 0 || index >= _nbr_args || index >= MAX_NBR_ARGS) {
    return;
  }
  const ArgInfo& rec = _arg_arr[index];
  FmtInfo fmt;
  // The option text ends at the closing percent sign, not at a null, so its length goes along. If
  // parsing fails, this field prints nothing and the rest of the format continues.
  if (fmt.parse_options(_format_0 + opt_pos, opt_len, rec._param_arr, NBR_PARAMS) != 0) {
    return;
  }
  switch (rec._type) {
    case ArgInfo::Type_INT: {
      ArgInt a(*this, fmt);
      a.print(rec._val._int);
      break;
    }
    case ArgInfo::Type_FLOAT: {
      ArgFloat a(*this, fmt);
      a.print(rec._val._flt);
      break;
    }
    case ArgInfo::Type_STRING: {
      ArgString a(*this, fmt);
      a.print(rec._val._str);
      break;
    }
    case ArgInfo::Type_TYPE: {
      const char* mangled = rec._val._type->name();
      int status = 0;
      // Given null buffer arguments, __cxa_demangle allocates the result with malloc, so it is
      // freed after printing. On failure the mangled name is printed, and freeing a null pointer
      // does nothing.
      char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
      ArgString a(*this, fmt);
      a.print((status == 0 && demangled != nullptr) ? demangled : mangled);
      std::free(demangled);
      break;
    }
  }
}

PrintInterface& PrintInterface::arg(int val, std::int64_t p1, std::int64_t p2, std::int64_t p3, std::int64_t p4) {
  const std::int64_t v = val;
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(unsigned int val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const std::int64_t v = static_cast<std::int64_t>(static_cast<std::uint64_t>(val));
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(long val, std::int64_t p1, std::int64_t p2, std::int64_t p3, std::int64_t p4) {
  const std::int64_t v = val;
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(unsigned long val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const std::int64_t v = static_cast<std::int64_t>(val);
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(long long val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const std::int64_t v = val;
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(unsigned long long val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const std::int64_t v = static_cast<std::int64_t>(val);
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(const void* val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const std::int64_t v = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(val));
  arg_generic(&v, sizeof(v), ArgInfo::Type_INT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(double val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const long double v = val;
  arg_generic(&v, sizeof(v), ArgInfo::Type_FLOAT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(long double val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  arg_generic(&val, sizeof(val), ArgInfo::Type_FLOAT, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(const char* val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  // The record holds the pointer, not the characters, so the string must live until the output is
  // written. A null pointer is replaced to keep the stored one valid.
  const char* v = (val == nullptr) ? "" : val;
  arg_generic(&v, sizeof(v), ArgInfo::Type_STRING, p1, p2, p3, p4);
  return *this;
}

PrintInterface& PrintInterface::arg(const std::type_info& val, std::int64_t p1, std::int64_t p2, std::int64_t p3,
                                    std::int64_t p4) {
  const std::type_info* v = &val;
  arg_generic(&v, sizeof(v), ArgInfo::Type_TYPE, p1, p2, p3, p4);
  return *this;
}

}  // namespace zolt::txt::out
