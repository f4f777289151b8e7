#include "basic/ConfKeyFactory.h"

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"

namespace basic {

ConfKeyFactory ConfKeyFactory::_instance;

ConfKeyFactory& ConfKeyFactory::get_instance() { return _instance; }

bool ConfKeyFactory::is_sym(long pos, char c) const {
  return pos >= 0 && pos < count() && !_quoted[std::size_t(pos)] && _lexemes[std::size_t(pos)].size() == 1 &&
         _lexemes[std::size_t(pos)][0] == c;
}

namespace {

class NestingGuard {
public:
  explicit NestingGuard(int& n) : _n(n) { ++_n; }
  ~NestingGuard() { --_n; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

private:
  int& _n;
};

bool is_separator(char c) { return c == ' ' || c == '\n' || c == '\t' || c == '\b' || c == '\v'; }

}  // namespace

// Lines end just after a LF. Outside quotes: "//" starts a comment that runs to the end of the
// line, '=', '{' and '}' are lexemes of their own, CR is dropped and space, LF, TAB, backspace
// and vertical tab separate lexemes. A double quote opens a text that runs to the next lone
// double quote (a doubled one stands for one double quote) and may span lines; text right
// before or after the quotes makes lexemes of its own.
int ConfKeyFactory::read_lexemes(const std::string& text) {
  _lexemes.clear();
  _quoted.clear();
  std::vector<std::string> pending;
  std::vector<bool> pending_quoted;
  std::string word;
  bool in_word = false;
  bool in_quotes = false;
  long depth = 0;
  int status = 0;

  auto end_word = [&](bool quoted) {
    pending.push_back(word);
    pending_quoted.push_back(quoted);
    word.clear();
    in_word = false;
  };

  std::size_t line_start = 0;
  const std::size_t len = text.size();
  while (line_start < len) {
    std::size_t line_end = text.find('\n', line_start);
    line_end = (line_end == std::string::npos) ? len : line_end + 1;
    const bool last_line = line_end >= len;

    for (std::size_t i = line_start; i < line_end; ++i) {
      const char c = text[i];
      if (in_quotes) {
        if (c == '"') {
          if (i + 1 < line_end && text[i + 1] == '"') {
            word += '"';
            ++i;
          } else {
            in_quotes = false;
            end_word(true);
          }
        } else {
          word += c;
        }
        continue;
      }
      if (c == '"') {
        if (in_word) {
          end_word(false);
        }
        in_quotes = true;
        in_word = true;
        continue;
      }
      if (c == '/' && i + 1 < line_end && text[i + 1] == '/') {
        break;  // comment: the rest of the line is dropped
      }
      if (c == '=' || c == '{' || c == '}') {
        if (in_word) {
          end_word(false);
        }
        word = c;
        end_word(false);
        if (c == '{') {
          ++depth;
        } else if (c == '}') {
          --depth;
          if (depth < 0) {
            status = Err_TOO_MANY_CLOSING;
          }
        }
        continue;
      }
      if (c == '\r') {
        continue;
      }
      if (is_separator(c)) {
        if (in_word) {
          end_word(false);
        }
        continue;
      }
      word += c;
      in_word = true;
    }

    if (in_quotes) {
      if (last_line) {
        status = Err_OPEN_QUOTE;
      }
    } else {
      if (in_word) {
        end_word(false);
      }
      if (status == 0) {
        _lexemes.insert(_lexemes.end(), pending.begin(), pending.end());
        _quoted.insert(_quoted.end(), pending_quoted.begin(), pending_quoted.end());
      }
      pending.clear();
      pending_quoted.clear();
    }
    if (status != 0) {
      break;
    }
    line_start = line_end;
  }
  return depth > 0 ? int(Err_UNCLOSED_BRACE) : status;
}

std::unique_ptr<ConfKeyInterface> ConfKeyFactory::create_key(const std::string& text) {
  if (read_lexemes(text) != 0) {
    _last_error = Err_LEXER;
    return nullptr;
  }
  std::unique_ptr<ConfKeyInterface> root = create_and_identify_key(0);
  if (!root) {
    _last_error = count() > 0 ? int(Err_NOT_A_KEY) : 0;
    return nullptr;
  }
  long pos = 0;
  int status = read_key(root.get(), pos);
  if (status == 0 && pos != count()) {
    status = Err_NOT_A_KEY;
  }
  _last_error = status;
  return root;
}

std::unique_ptr<ConfKeyInterface> ConfKeyFactory::create_and_identify_key(long pos) const {
  const long r = count() - pos;
  if (pos < 0 || r <= 2 || !is_sym(pos + 1, '=') || is_sym(pos, '=') || is_sym(pos + 2, '=')) {
    return nullptr;
  }
  const std::string& name = _lexemes[std::size_t(pos)];
  // A name that no key may carry is malformed input, reported by the callers' codes.
  if (!ConfKeyInterface::check_name(name)) {
    return nullptr;
  }
  if (r > 4 && is_sym(pos + 2, '{') && is_sym(pos + 4, '=')) {
    return std::make_unique<ConfKeyMulti>(name);
  }
  return std::make_unique<ConfKeyData>(name);
}

std::unique_ptr<ConfKeyContentInterface> ConfKeyFactory::create_and_identify_content(long pos) const {
  if (!is_sym(pos, '{')) {
    return std::make_unique<ConfKeyContentString>();
  }
  if (count() < pos + 2) {
    return nullptr;
  }
  return std::make_unique<ConfKeyContentMulti>();
}

int ConfKeyFactory::read_key(ConfKeyInterface* key, long& pos) const {
  if (auto* data = dynamic_cast<ConfKeyData*>(key)) {
    return read_key_data(*data, pos);
  }
  if (auto* multi = dynamic_cast<ConfKeyMulti*>(key)) {
    return read_key_multi(*multi, pos);
  }
  return Err_UNKNOWN_NODE;
}

int ConfKeyFactory::read_key_data(ConfKeyData& key, long& pos) const {
  const long start = pos;
  pos += 2;
  if (count() < start + 3) {
    return Err_BAD_DATA_KEY;
  }
  std::unique_ptr<ConfKeyContentInterface> content = create_and_identify_content(pos);
  if (!content) {
    return Err_BAD_DATA_KEY;
  }
  const int status = read_content(content.get(), pos);
  key.set_content(*content);
  return status;
}

int ConfKeyFactory::read_content(ConfKeyContentInterface* content, long& pos) const {
  if (auto* str = dynamic_cast<ConfKeyContentString*>(content)) {
    return read_content_string(*str, pos);
  }
  if (auto* multi = dynamic_cast<ConfKeyContentMulti*>(content)) {
    return read_content_multi(*multi, pos);
  }
  return Err_UNKNOWN_NODE;
}

int ConfKeyFactory::read_content_string(ConfKeyContentString& content, long& pos) const {
  if (pos < 0 || count() < pos + 1) {
    return Err_NO_TEXT_VALUE;
  }
  content.set_text(_lexemes[std::size_t(pos)]);
  ++pos;
  return 0;
}

int ConfKeyFactory::read_content_multi(ConfKeyContentMulti& content, long& pos) const {
  const NestingGuard guard(_nesting);
  if (_nesting > MAX_NESTING) {
    return Err_BAD_LIST;
  }
  const long start = pos;
  ++pos;
  if (count() < start + 2) {
    return Err_BAD_LIST;
  }
  while (true) {
    if (pos >= count()) {
      return Err_BAD_LIST;
    }
    if (is_sym(pos, '}')) {
      break;
    }
    if (count() < pos + 2) {
      return Err_BAD_LIST;
    }
    std::unique_ptr<ConfKeyContentInterface> item = create_and_identify_content(pos);
    if (!item) {
      return Err_BAD_LIST;
    }
    const int status = read_content(item.get(), pos);
    if (status != 0) {
      return status;
    }
    content.push_back(*item);
  }
  ++pos;
  return 0;
}

int ConfKeyFactory::read_key_multi(ConfKeyMulti& key, long& pos) const {
  const NestingGuard guard(_nesting);
  if (_nesting > MAX_NESTING) {
    return Err_BAD_SECTION;
  }
  const long start = pos;
  pos += 3;
  if (count() < start + 4) {
    return Err_BAD_SECTION;
  }
  while (true) {
    if (pos >= count()) {
      return Err_BAD_SECTION;
    }
    if (is_sym(pos, '}')) {
      break;
    }
    if (count() < pos + 4) {
      return Err_BAD_SECTION;
    }
    std::unique_ptr<ConfKeyInterface> child = create_and_identify_key(pos);
    if (!child) {
      return Err_BAD_SECTION;
    }
    const int status = read_key(child.get(), pos);
    if (status != 0) {
      return status;
    }
    key.push_back(*child);
  }
  ++pos;
  return 0;
}

}  // namespace basic
