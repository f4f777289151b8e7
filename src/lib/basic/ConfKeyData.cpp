#include "basic/ConfKeyData.h"

#include "basic/ConfKeyContentString.h"

namespace basic {

ConfKeyData::ConfKeyData() : _content(new ConfKeyContentString) {}

ConfKeyData::ConfKeyData(const std::string& name) : ConfKeyInterface(name), _content(new ConfKeyContentString) {}

ConfKeyData::ConfKeyData(const std::string& name, const std::string& text)
: ConfKeyInterface(name), _content(new ConfKeyContentString(text)) {}

ConfKeyData::ConfKeyData(const std::string& name, const ConfKeyContentInterface& content)
: ConfKeyInterface(name), _content(content.clone()) {}

ConfKeyData::ConfKeyData(const ConfKeyData& other)
: ConfKeyInterface(other), _content(other._content->clone()) {}

ConfKeyData& ConfKeyData::operator=(const ConfKeyData& other) {
  std::unique_ptr<ConfKeyContentInterface> copy(other._content->clone());
  ConfKeyInterface::operator=(other);
  _content = std::move(copy);
  return *this;
}

void ConfKeyData::set_content(const ConfKeyContentInterface& content) {
  std::unique_ptr<ConfKeyContentInterface> copy(content.clone());
  _content = std::move(copy);
}

ConfKeyInterface* ConfKeyData::do_clone() const { return new ConfKeyData(*this); }

int ConfKeyData::do_cki_write_to_string(std::string& text, Context& context) const {
  text += context.get_indent_string();
  write_string_to_string(text, context, get_name());
  text += " = ";
  const int ret = _content->write_to_string(text, context);
  if (ret != 0) {
    return ret;
  }
  if (!get_comment().empty()) {
    text += "\t// ";
    text += get_comment();
  }
  return 0;
}

}  // namespace basic
