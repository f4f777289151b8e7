#include "basic/ConfKeyStreamInterface.h"

#include "basic/fnc.h"

namespace basic {

std::string ConfKeyStreamInterface::Context::get_indent_string() const {
  return _indent_level > 0 ? gen_string(' ', long(_indent_level) * 3) : std::string();
}

int ConfKeyStreamInterface::write_to_string(std::string& text, Context& context) const {
  return do_write_to_string(text, context);
}

int ConfKeyStreamInterface::write_to_string(std::string& text) const {
  Context context;
  return do_write_to_string(text, context);
}

// The four historical quoting characters (space, TAB, LF, comma) and everything else the reader
// would not give back as it was: the empty text, a double quote, the structural bytes, a comment
// start, CR and the two other lexeme separators.
bool ConfKeyStreamInterface::needs_quotes(const std::string& str) {
  if (str.empty()) {
    return true;
  }
  for (std::size_t i = 0; i < str.size(); ++i) {
    switch (str[i]) {
      case ' ': case '\t': case '\n': case ',': case '"': case '=': case '{': case '}':
      case '\r': case '\b': case '\v':
        return true;
      case '/':
        if (i + 1 < str.size() && str[i + 1] == '/') {
          return true;
        }
        break;
      default:
        break;
    }
  }
  return false;
}

int ConfKeyStreamInterface::write_string_to_string(std::string& text, Context& /*context*/,
                                                   const std::string& str) {
  if (!needs_quotes(str)) {
    text += str;
    return 0;
  }
  text += '"';
  for (char c : str) {
    if (c == '"') {
      text += '"';  // a double quote inside quotes is written twice
    }
    text += c;
  }
  text += '"';
  return 0;
}

}  // namespace basic
