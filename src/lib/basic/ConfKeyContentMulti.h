#pragma once

#include "basic/ConfKeyContentInterface.h"

#include <memory>
#include <vector>

namespace basic {

// A list of values; items are owned and kept in order of insertion.
class ConfKeyContentMulti : public ConfKeyContentInterface {
public:
  ConfKeyContentMulti() = default;
  ConfKeyContentMulti(const ConfKeyContentMulti& other);
  ConfKeyContentMulti& operator=(const ConfKeyContentMulti& other);
  ~ConfKeyContentMulti() override = default;

  long get_nbr_contents() const { return long(_contents.size()); }
  const ConfKeyContentInterface& use_content(long index) const { return *_contents[std::size_t(index)]; }
  ConfKeyContentInterface& use_content(long index) { return *_contents[std::size_t(index)]; }
  const ConfKeyContentInterface& operator[](long index) const { return use_content(index); }
  ConfKeyContentInterface& operator[](long index) { return use_content(index); }

  void set_content(long index, const ConfKeyContentInterface& content);
  void push_back(const ConfKeyContentInterface& content);
  void remove(long index);
  void clear();

protected:
  int do_write_to_string(std::string& text, Context& context) const override;
  ConfKeyContentInterface* do_clone() const override;

private:
  std::vector<std::unique_ptr<ConfKeyContentInterface>> _contents;
};

}  // namespace basic
