#pragma once

#include <string>

namespace basic {

// Something that writes itself as settings text.
class ConfKeyStreamInterface {
public:
  class Context {
  public:
    void inc_indent_level() { ++_indent_level; }
    void dec_indent_level() { --_indent_level; }
    int get_indent_level() const { return _indent_level; }
    // Three spaces per level.
    std::string get_indent_string() const;

  private:
    int _indent_level = 0;
  };

  virtual ~ConfKeyStreamInterface() = default;

  // Appends to text; never clears it. 0 on success.
  int write_to_string(std::string& text, Context& context) const;
  int write_to_string(std::string& text) const;

  // Appends str bare, or between double quotes when bare text would not read back as str.
  static int write_string_to_string(std::string& text, Context& context, const std::string& str);
  // True when str must be written quoted.
  static bool needs_quotes(const std::string& str);

protected:
  virtual int do_write_to_string(std::string& text, Context& context) const = 0;
};

}  // namespace basic
