#include "basic/ConfKeyInterface.h"

#include <stdexcept>

namespace basic {

ConfKeyInterface::ConfKeyInterface(const std::string& name) : _name(name) { check_name_throw(); }

void ConfKeyInterface::set_name(const std::string& name) {
  _name = name;
  check_name_throw();
}

void ConfKeyInterface::set_comment(const std::string& comment) {
  _comment = comment;
  check_and_correct_comment();
}

void ConfKeyInterface::check_and_correct_comment() {
  for (char& c : _comment) {
    if (c == '\n') {
      c = ' ';
    }
  }
}

bool ConfKeyInterface::check_name(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos;
}

void ConfKeyInterface::check_name_throw() const {
  if (!check_name(_name)) {
    throw std::runtime_error("basic::ConfKeyInterface::check_name_throw() : Invalid name.");
  }
}

std::string ConfKeyInterface::mangle_name(const std::string& text) {
  std::string result(text);
  for (char& c : result) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    if (!ok) {
      c = '_';
    }
  }
  return result;
}

int ConfKeyInterface::do_write_to_string(std::string& text, Context& context) const {
  if (_name.empty()) {
    throw std::runtime_error("basic::ConfKeyInterface::do_write_to_string() : Key can't be anonymous.");
  }
  return do_cki_write_to_string(text, context);
}

std::ostream& operator<<(std::ostream& os, const ConfKeyInterface& key) {
  std::string text;
  key.write_to_string(text);
  os << text;
  return os;
}

}  // namespace basic
