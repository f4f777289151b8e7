#pragma once

#include "basic/ConfKeyContentInterface.h"
#include "basic/ConfKeyInterface.h"

#include <memory>
#include <string>

namespace basic {

// A key holding one value; it always has a content (an empty text by default).
class ConfKeyData : public ConfKeyInterface {
public:
  ConfKeyData();
  explicit ConfKeyData(const std::string& name);
  ConfKeyData(const std::string& name, const std::string& text);
  ConfKeyData(const std::string& name, const ConfKeyContentInterface& content);
  ConfKeyData(const ConfKeyData& other);
  ConfKeyData& operator=(const ConfKeyData& other);
  ~ConfKeyData() override = default;

  const ConfKeyContentInterface& use_content() const { return *_content; }
  ConfKeyContentInterface& use_content() { return *_content; }
  // Stores a deep copy.
  void set_content(const ConfKeyContentInterface& content);

protected:
  ConfKeyInterface* do_clone() const override;
  int do_cki_write_to_string(std::string& text, Context& context) const override;

private:
  std::unique_ptr<ConfKeyContentInterface> _content;
};

}  // namespace basic
