#pragma once

#include "basic/ConfKeyContentInterface.h"

#include <string>

namespace basic {

class ConfKeyContentString : public ConfKeyContentInterface {
public:
  ConfKeyContentString() = default;
  explicit ConfKeyContentString(const std::string& text) : _text(text) {}
  ConfKeyContentString(const ConfKeyContentString& other) = default;
  ConfKeyContentString& operator=(const ConfKeyContentString& other) = default;
  ~ConfKeyContentString() override = default;

  const std::string& get_text() const { return _text; }
  void set_text(const std::string& text) { _text = text; }

protected:
  int do_write_to_string(std::string& text, Context& context) const override;
  ConfKeyContentInterface* do_clone() const override;

private:
  std::string _text;
};

}  // namespace basic
