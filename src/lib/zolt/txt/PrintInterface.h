/*
 * Declares the common base of the string output classes and splits the work: the base parses the
 * format and holds the arguments, while a derived class supplies print_begin(), print_char() and
 * print_end() and the do_ hooks behind reset(), is_truncated() and get_string_len(). A chain
 * starts with print() or cat() and continues with one arg() per value, each returning the same
 * object.
 */
#pragma once

#include "zolt/txt/DevInterface.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace zolt::txt::out {

// Type-safe formatted output with positional placeholders "%1%" ... "%64%".
//
//   PrintNa pr(buf, sizeof(buf) - 1);
//   pr.print("%2% of %1%").arg(total).arg(done);
//
// The format is not copied: it must stay alive until the chain has printed. The text is
// written in one pass when the value of the highest placeholder number has arrived; the
// values are kept inside the object, so a chain makes no heap allocation.
class PrintInterface : public DevInterface {
public:
  static constexpr int MAX_NBR_ARGS = 64;
  static constexpr int NBR_PARAMS = 4;

  class ArgInfo {
  public:
    enum Type { Type_INT = 0, Type_FLOAT, Type_STRING, Type_TYPE };

    Type _type = Type_INT;
    // arg_generic() fills the union through _bytes and write_arg() reads the member that the
    // record's type selects, so value and type must be set together.
    union Value {
      std::int64_t _int;
      long double _flt;
      const char* _str;
      const std::type_info* _type;
      unsigned char _bytes[16];
    } _val{};
    std::int64_t _param_arr[NBR_PARAMS] = {};
  };

  PrintInterface() = default;
  ~PrintInterface() override = default;

  PrintInterface& print(const char* format_0);
  PrintInterface& cat(const char* format_0);

  // Values are numbered by call order, the first arg() serving "%1%". p1 to p4 are stored with the
  // value and handed to the option parser. A char or bool promotes to int and is recorded as a
  // number.
  PrintInterface& arg(int val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0, std::int64_t p4 = 0);
  PrintInterface& arg(unsigned int val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(long val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0, std::int64_t p4 = 0);
  PrintInterface& arg(unsigned long val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(long long val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(unsigned long long val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(const void* val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(double val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(long double val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(const char* val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);
  PrintInterface& arg(const std::type_info& val, std::int64_t p1 = 0, std::int64_t p2 = 0, std::int64_t p3 = 0,
                      std::int64_t p4 = 0);

  void reset();
  bool is_truncated() const { return do_is_truncated(); }
  std::int64_t get_string_len() const { return do_get_string_len(); }

protected:
  virtual void do_reset() = 0;
  virtual bool do_is_truncated() const = 0;
  virtual std::int64_t do_get_string_len() const = 0;

private:
  void print_common(const char* format_0);
  std::int64_t scan_format_string(bool emit_flag);
  std::int64_t find_higher_arg_in_format_string();
  void arg_generic(const void* src_ptr, std::size_t len, ArgInfo::Type type, std::int64_t p1, std::int64_t p2,
                   std::int64_t p3, std::int64_t p4);
  void write_if_complete();
  void write_arg(std::int64_t index, std::int64_t opt_pos, std::int64_t opt_len);

  // Null marks the inert state, in which nothing is written.
  const char* _format_0 = nullptr;
  // The highest placeholder number, not the count of placeholders: "%3%" alone waits for three
  // values, "%1% %1%" for one.
  std::int64_t _nbr_fields = 0;
  std::int64_t _nbr_args = 0;
  // Only the first _nbr_args records belong to the current chain; later ones may hold old values.
  ArgInfo _arg_arr[MAX_NBR_ARGS];
  bool _append_flag = false;
  bool _output_begun_flag = false;
};

}  // namespace zolt::txt::out
