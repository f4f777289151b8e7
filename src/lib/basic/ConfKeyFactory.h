#pragma once

#include "basic/ConfKeyContentInterface.h"
#include "basic/ConfKeyInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace basic {

class ConfKeyData;
class ConfKeyMulti;
class ConfKeyContentString;
class ConfKeyContentMulti;

// Reads settings text back into a tree: lexing, then parsing the lexemes. One instance per
// loaded bundle; calls must not overlap (main thread only).
class ConfKeyFactory {
public:
  enum {
    Err_NOT_A_KEY = -1015,
    Err_NO_TEXT_VALUE = -1016,
    Err_BAD_LIST = -1017,
    Err_BAD_DATA_KEY = -1018,
    Err_BAD_SECTION = -1019,
    Err_LEXER = -1020,
    Err_OPEN_QUOTE = -1021,
    Err_TOO_MANY_CLOSING = -1022,
    Err_UNCLOSED_BRACE = -1023,
    Err_UNKNOWN_NODE = -1024
  };

  // Lists and sections nest at most this deep in a text that is read; deeper ones are
  // refused with the list or section error, so a hostile file cannot exhaust the stack.
  static const int MAX_NESTING = 200;

  virtual ~ConfKeyFactory() = default;

  static ConfKeyFactory& get_instance();

  // A new root key, or null. The last error tells what went wrong; a root may come back with a
  // non-zero last error, holding what was read before the error.
  std::unique_ptr<ConfKeyInterface> create_key(const std::string& text);
  int get_last_error() const { return _last_error; }

  int read_lexemes(const std::string& text);
  const std::vector<std::string>& get_lexemes() const { return _lexemes; }

  std::unique_ptr<ConfKeyInterface> create_and_identify_key(long pos) const;
  std::unique_ptr<ConfKeyContentInterface> create_and_identify_content(long pos) const;
  int read_key(ConfKeyInterface* key, long& pos) const;
  int read_key_data(ConfKeyData& key, long& pos) const;
  int read_key_multi(ConfKeyMulti& key, long& pos) const;
  int read_content(ConfKeyContentInterface* content, long& pos) const;
  int read_content_string(ConfKeyContentString& content, long& pos) const;
  int read_content_multi(ConfKeyContentMulti& content, long& pos) const;

private:
  long count() const { return long(_lexemes.size()); }
  // True when the lexeme at pos is the bare (unquoted) symbol c.
  bool is_sym(long pos, char c) const;

  std::vector<std::string> _lexemes;
  std::vector<bool> _quoted;  // per lexeme: it came from a quoted text, so it is never a symbol
  int _last_error = 0;
  mutable int _nesting = 0;  // lists and sections being read

  static ConfKeyFactory _instance;
};

}  // namespace basic
