#pragma once

#include "basic/ConfKeyStreamInterface.h"

#include <ostream>
#include <string>

namespace basic {

// A named key of the settings tree: a data key or a section key.
class ConfKeyInterface : public ConfKeyStreamInterface {
public:
  ConfKeyInterface() = default;
  explicit ConfKeyInterface(const std::string& name);
  ConfKeyInterface(const ConfKeyInterface& other) = default;
  ~ConfKeyInterface() override = default;

  const std::string& get_name() const { return _name; }
  const std::string& get_comment() const { return _comment; }
  // Stores the name, then throws when it holds '/' or '\' (the new name stays stored).
  void set_name(const std::string& name);
  // Line feeds become spaces.
  void set_comment(const std::string& comment);
  void check_and_correct_comment();

  static bool check_name(const std::string& name);
  void check_name_throw() const;
  // Every byte other than an ASCII letter or digit becomes '_'.
  static std::string mangle_name(const std::string& text);

  // A deep copy that the caller owns.
  ConfKeyInterface* clone() const { return do_clone(); }

protected:
  ConfKeyInterface& operator=(const ConfKeyInterface& other) = default;

  int do_write_to_string(std::string& text, Context& context) const override;
  virtual ConfKeyInterface* do_clone() const = 0;
  virtual int do_cki_write_to_string(std::string& text, Context& context) const = 0;

private:
  std::string _name;
  std::string _comment;
};

std::ostream& operator<<(std::ostream& os, const ConfKeyInterface& key);

}  // namespace basic
