#include "basic/ConfKeyMulti.h"

#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"

#include <stdexcept>

namespace basic {

namespace {
const char SEPARATORS[] = "/\\";
}

ConfKeyMulti::ConfKeyMulti(const ConfKeyMulti& other) : ConfKeyInterface(other) {
  _keys.reserve(other._keys.size());
  for (const auto& k : other._keys) {
    _keys.emplace_back(k->clone());
  }
}

ConfKeyMulti& ConfKeyMulti::operator=(const ConfKeyMulti& other) {
  std::vector<std::unique_ptr<ConfKeyInterface>> copies;
  copies.reserve(other._keys.size());
  for (const auto& k : other._keys) {
    copies.emplace_back(k->clone());
  }
  _keys.swap(copies);
  return *this;
}

void ConfKeyMulti::set_key(long index, const ConfKeyInterface& key) {
  std::unique_ptr<ConfKeyInterface> copy(key.clone());
  _keys[std::size_t(index)] = std::move(copy);
}

void ConfKeyMulti::push_back(const ConfKeyInterface& key) {
  std::unique_ptr<ConfKeyInterface> copy(key.clone());
  _keys.push_back(std::move(copy));
}

void ConfKeyMulti::remove(long index) { _keys.erase(_keys.begin() + index); }

void ConfKeyMulti::clear() { _keys.clear(); }

template <class T>
long ConfKeyMulti::find_index_of(const std::string& name, long start) const {
  if (start < 0) {
    start = 0;
  }
  for (long i = start; i < get_nbr_keys(); ++i) {
    const ConfKeyInterface* k = _keys[std::size_t(i)].get();
    if (k->get_name() == name && dynamic_cast<const T*>(k) != nullptr) {
      return i;
    }
  }
  return -1;
}

long ConfKeyMulti::find_index(const std::string& name, long start) const {
  return find_index_of<ConfKeyInterface>(name, start);
}

long ConfKeyMulti::find_index_data(const std::string& name, long start) const {
  return find_index_of<ConfKeyData>(name, start);
}

long ConfKeyMulti::find_index_multi(const std::string& name, long start) const {
  return find_index_of<ConfKeyMulti>(name, start);
}

long ConfKeyMulti::find_index_throw(const std::string& name) const {
  const long index = find_index(name, 0);
  if (index < 0) {
    throw std::runtime_error("basic::ConfKeyMulti::find_index_throw() : Key not found.");
  }
  return index;
}

void ConfKeyMulti::add_unique(const ConfKeyInterface& key) {
  const long index = find_index(key.get_name(), 0);
  if (index >= 0) {
    set_key(index, key);
  } else {
    push_back(key);
  }
}

void ConfKeyMulti::split_key_path_first(std::string& head, std::string& rest, const std::string& path) {
  const std::size_t pos = path.find_first_of(SEPARATORS);
  std::string h;
  std::string r;
  if (pos == std::string::npos) {
    h = path;
  } else {
    h = path.substr(0, pos);
    r = path.substr(pos + 1);
  }
  if (h.empty()) {
    throw std::runtime_error("basic::ConfKeyMulti::split_key_path_first() : Invalid key path.");
  }
  head.swap(h);
  rest.swap(r);
}

void ConfKeyMulti::split_key_path_last(std::string& head, std::string& last, const std::string& path) {
  const std::size_t pos = path.find_last_of(SEPARATORS);
  std::string h;
  std::string l;
  if (pos == std::string::npos) {
    l = path;
  } else {
    h = path.substr(0, pos);
    l = path.substr(pos + 1);
  }
  if (l.empty()) {
    throw std::runtime_error("basic::ConfKeyMulti::split_key_path_last() : Invalid key path.");
  }
  head.swap(h);
  last.swap(l);
}

const ConfKeyInterface* ConfKeyMulti::walk_key_tree(const std::string& path) const {
  std::string head;
  std::string rest;
  split_key_path_first(head, rest, path);
  const long index = find_index(head, 0);
  if (index < 0) {
    return nullptr;
  }
  const ConfKeyInterface* key = _keys[std::size_t(index)].get();
  if (rest.empty()) {
    return key;
  }
  const ConfKeyMulti* section = dynamic_cast<const ConfKeyMulti*>(key);
  return section != nullptr ? section->walk_key_tree(rest) : nullptr;
}

ConfKeyInterface* ConfKeyMulti::walk_key_tree(const std::string& path) {
  return const_cast<ConfKeyInterface*>(static_cast<const ConfKeyMulti*>(this)->walk_key_tree(path));
}

const ConfKeyInterface& ConfKeyMulti::use_key(const std::string& path) const {
  const ConfKeyInterface* key = walk_key_tree(path);
  if (key == nullptr) {
    throw std::runtime_error("basic::ConfKeyMulti::use_key() : Key doesn't exist.");
  }
  return *key;
}

ConfKeyInterface& ConfKeyMulti::use_key(const std::string& path) {
  return const_cast<ConfKeyInterface&>(static_cast<const ConfKeyMulti*>(this)->use_key(path));
}

bool ConfKeyMulti::is_key_existing(const std::string& path) const { return walk_key_tree(path) != nullptr; }

std::string ConfKeyMulti::get_key_str(const std::string& path) const {
  const ConfKeyData* data = dynamic_cast<const ConfKeyData*>(walk_key_tree(path));
  if (data == nullptr) {
    return std::string();
  }
  const ConfKeyContentString* str = dynamic_cast<const ConfKeyContentString*>(&data->use_content());
  return str != nullptr ? str->get_text() : std::string();
}

void ConfKeyMulti::set_key_str(const std::string& path, const std::string& text) {
  std::string head;
  std::string rest;
  split_key_path_first(head, rest, path);
  if (rest.empty()) {
    add_unique(ConfKeyData(head, text));
    return;
  }
  long index = find_index(head, 0);
  if (index < 0) {
    push_back(ConfKeyMulti(head));
    index = find_index(head, 0);
  }
  ConfKeyMulti* section = dynamic_cast<ConfKeyMulti*>(_keys[std::size_t(index)].get());
  if (section == nullptr) {
    add_unique(ConfKeyMulti(head));
    index = find_index(head, 0);
    section = static_cast<ConfKeyMulti*>(_keys[std::size_t(index)].get());
  }
  section->set_key_str(rest, text);
}

bool ConfKeyMulti::is_key_unique(const std::string& path) const {
  std::string head;
  std::string rest;
  split_key_path_first(head, rest, path);
  const long index = find_index(head, 0);
  if (index < 0) {
    return true;
  }
  if (find_index(head, index + 1) >= 0) {
    return false;
  }
  const ConfKeyMulti* section = dynamic_cast<const ConfKeyMulti*>(_keys[std::size_t(index)].get());
  if (!rest.empty() && section != nullptr) {
    return section->is_key_unique(rest);
  }
  return true;
}

ConfKeyInterface* ConfKeyMulti::do_clone() const { return new ConfKeyMulti(*this); }

int ConfKeyMulti::do_cki_write_to_string(std::string& text, Context& context) const {
  const std::string indent = context.get_indent_string();
  if (!get_comment().empty()) {
    text += indent;
    text += "// ";
    text += get_comment();
    text += '\n';
  }
  text += indent;
  write_string_to_string(text, context, get_name());
  text += " =\n";
  text += indent;
  text += "{\n";
  context.inc_indent_level();
  int ret = 0;
  for (const auto& k : _keys) {
    ret = k->write_to_string(text, context);
    text += '\n';
    if (ret != 0) {
      break;
    }
  }
  context.dec_indent_level();
  if (ret != 0) {
    return ret;
  }
  text += indent;
  text += '}';
  return 0;
}

}  // namespace basic
