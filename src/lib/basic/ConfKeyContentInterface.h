#pragma once

#include "basic/ConfKeyStreamInterface.h"

namespace basic {

// The value of a data key: a text or a list of values.
class ConfKeyContentInterface : public ConfKeyStreamInterface {
public:
  ~ConfKeyContentInterface() override = default;
  // A deep copy that the caller owns.
  ConfKeyContentInterface* clone() const { return do_clone(); }

protected:
  int do_write_to_string(std::string& text, Context& context) const override = 0;
  virtual ConfKeyContentInterface* do_clone() const = 0;
};

}  // namespace basic
