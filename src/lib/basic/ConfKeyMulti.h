#pragma once

#include "basic/ConfKeyInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace basic {

// A section key: an ordered list of owned keys. Several keys may share a name; lookups from
// index 0 and all path operations find the first one. Key paths separate names by '/' or '\'.
class ConfKeyMulti : public ConfKeyInterface {
public:
  ConfKeyMulti() = default;
  explicit ConfKeyMulti(const std::string& name) : ConfKeyInterface(name) {}
  ConfKeyMulti(const ConfKeyMulti& other);
  // Takes copies of the other's keys; name and comment stay as they are.
  ConfKeyMulti& operator=(const ConfKeyMulti& other);
  ~ConfKeyMulti() override = default;

  long get_nbr_keys() const { return long(_keys.size()); }
  const ConfKeyInterface& use_key(long index) const { return *_keys[std::size_t(index)]; }
  ConfKeyInterface& use_key(long index) { return *_keys[std::size_t(index)]; }
  const ConfKeyInterface& operator[](long index) const { return use_key(index); }
  ConfKeyInterface& operator[](long index) { return use_key(index); }

  void set_key(long index, const ConfKeyInterface& key);
  void push_back(const ConfKeyInterface& key);
  void remove(long index);
  void clear();

  long find_index(const std::string& name, long start = 0) const;
  long find_index_data(const std::string& name, long start = 0) const;
  long find_index_multi(const std::string& name, long start = 0) const;
  long find_index_throw(const std::string& name) const;
  void add_unique(const ConfKeyInterface& key);

  static void split_key_path_first(std::string& head, std::string& rest, const std::string& path);
  static void split_key_path_last(std::string& head, std::string& last, const std::string& path);

  const ConfKeyInterface* walk_key_tree(const std::string& path) const;
  ConfKeyInterface* walk_key_tree(const std::string& path);
  const ConfKeyInterface& use_key(const std::string& path) const;
  ConfKeyInterface& use_key(const std::string& path);
  bool is_key_existing(const std::string& path) const;
  std::string get_key_str(const std::string& path) const;
  void set_key_str(const std::string& path, const std::string& text);
  bool is_key_unique(const std::string& path) const;

protected:
  ConfKeyInterface* do_clone() const override;
  int do_cki_write_to_string(std::string& text, Context& context) const override;

private:
  template <class T>
  long find_index_of(const std::string& name, long start) const;

  std::vector<std::unique_ptr<ConfKeyInterface>> _keys;
};

}  // namespace basic
