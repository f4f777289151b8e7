#pragma once
// A modal alert with a title, a message shown as plain text and one of three button sets.

#include <string>

namespace sys {

class SimpleMessageBox {
public:
  enum Type {
    Type_OK = 0,         // "OK"
    Type_OK_CANCEL = 1,  // "OK" and "Cancel"
    Type_YES_NO = 2,     // "Yes" and "No"
  };

  SimpleMessageBox() = default;
  virtual ~SimpleMessageBox() = default;

  // Type_OK: 1. Two-button types: 0 for the positive answer ("OK", "Yes"), 1 for the negative
  // one; neg_default_flag non-zero makes the negative button the default. Any other type
  // shows nothing and gives -1.
  int ask(const std::string& title, const std::string& msg, Type type, int neg_default_flag);
};

class SimpleMessageBoxImpl {
public:
  SimpleMessageBoxImpl() = default;
  virtual ~SimpleMessageBoxImpl() = default;

  int do_ask(const std::string& title, const std::string& msg, SimpleMessageBox::Type type, int neg_default_flag);
};

}  // namespace sys
