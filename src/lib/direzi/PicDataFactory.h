#pragma once

namespace direzi {

class ApicFile;
class PicDataInterface;

// Makes picture pixel data from a named apic resource. Holds no state.
class PicDataFactory {
public:
  static PicDataFactory& get_instance();
  virtual ~PicDataFactory() = default;

  // A new pixel-data object owned by the caller, pointing into the resource's bytes.
  virtual PicDataInterface* create(const char* name_0);
  // The same from a reader already made (name for the messages).
  static PicDataInterface* create_from(const ApicFile& apic, const char* name_0);

protected:
  PicDataFactory() = default;
};

}  // namespace direzi
