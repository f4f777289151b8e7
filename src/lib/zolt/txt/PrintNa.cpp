#include "zolt/txt/PrintNa.h"

namespace zolt::txt::out {

// A null buffer or a negative capacity gives a sink that counts but never writes.
PrintNa::PrintNa(char* buf_ptr, std::int64_t capacity)
    : _buf_ptr((capacity < 0) ? nullptr : buf_ptr), _capacity((capacity < 0 || buf_ptr == nullptr) ? 0 : capacity) {}

void PrintNa::print_begin() { _len = 0; }

void PrintNa::print_char(char c) {
  if (_len < _capacity) {
    _buf_ptr[_len] = c;
  }
  ++_len;
}

void PrintNa::print_end() {
  if (_buf_ptr != nullptr) {
    _buf_ptr[_len < _capacity ? _len : _capacity] = '\0';
  }
}

void PrintNa::do_reset() { _len = 0; }

bool PrintNa::do_is_truncated() const { return _len > _capacity; }

std::int64_t PrintNa::do_get_string_len() const { return _len; }

}  // namespace zolt::txt::out
