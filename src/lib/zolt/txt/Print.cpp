/*
 * Collects formatted text in a std::string that grows as needed, so output is never reported as
 * truncated.
 */
#include "zolt/txt/Print.h"

namespace zolt::txt::out {

void Print::print_begin() { _str.clear(); }

void Print::print_char(char c) { _str.push_back(c); }

void Print::print_end() {}

void Print::do_reset() { _str.clear(); }

bool Print::do_is_truncated() const { return false; }

std::int64_t Print::do_get_string_len() const { return static_cast<std::int64_t>(_str.size()); }

}  // namespace zolt::txt::out
