#include "basic/ConfKeyContentMulti.h"

namespace basic {

namespace {
const long BIG_LIST = 8;  // from this many items on, one item per line
}

ConfKeyContentMulti::ConfKeyContentMulti(const ConfKeyContentMulti& other) : ConfKeyContentInterface() {
  _contents.reserve(other._contents.size());
  for (const auto& c : other._contents) {
    _contents.emplace_back(c->clone());
  }
}

ConfKeyContentMulti& ConfKeyContentMulti::operator=(const ConfKeyContentMulti& other) {
  std::vector<std::unique_ptr<ConfKeyContentInterface>> copies;
  copies.reserve(other._contents.size());
  for (const auto& c : other._contents) {
    copies.emplace_back(c->clone());
  }
  _contents.swap(copies);
  return *this;
}

void ConfKeyContentMulti::set_content(long index, const ConfKeyContentInterface& content) {
  std::unique_ptr<ConfKeyContentInterface> copy(content.clone());
  _contents[std::size_t(index)] = std::move(copy);
}

void ConfKeyContentMulti::push_back(const ConfKeyContentInterface& content) {
  std::unique_ptr<ConfKeyContentInterface> copy(content.clone());
  _contents.push_back(std::move(copy));
}

void ConfKeyContentMulti::remove(long index) { _contents.erase(_contents.begin() + index); }

void ConfKeyContentMulti::clear() { _contents.clear(); }

int ConfKeyContentMulti::do_write_to_string(std::string& text, Context& context) const {
  const long n = get_nbr_contents();
  const bool big = n >= BIG_LIST;
  const char sep = big ? '\n' : ' ';
  text += '{';
  text += sep;
  if (big) {
    context.inc_indent_level();
  }
  for (const auto& c : _contents) {
    if (big) {
      text += context.get_indent_string();
    }
    const int ret = c->write_to_string(text, context);
    if (ret != 0) {
      return ret;
    }
    text += sep;
  }
  if (big) {
    context.dec_indent_level();
    text += context.get_indent_string();
  }
  text += '}';
  return 0;
}

ConfKeyContentInterface* ConfKeyContentMulti::do_clone() const { return new ConfKeyContentMulti(*this); }

}  // namespace basic
