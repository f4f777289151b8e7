#pragma once

#include <cstdint>

namespace rezi {

class BankManager;
class BankConverterInterface;

// Header of a bank file: the magic "ZWPB", then the big-endian size of the bank image.
struct ZwpbFileHeader {
  static constexpr const char* FILE_EXT = "pbk";

  unsigned char magic[4];
  unsigned char size[4];
};

// Bank files: an 8-byte header followed by a bank image. Every load validates into a
// temporary bank and changes the caller's bank only when all checks pass.
class ZwpbFileOp {
public:
  enum Err {
    Err_OK = 0,
    Err_OPEN = -1002,
    Err_NO_BUFFER = -1003,
    Err_WRITE_HEADER = -1004,
    Err_READ_HEADER = -1005,
    Err_SERIALIZE = -1006,
    Err_BAD_IMAGE = -1007,
    Err_WRITE_DATA = -1008,
    Err_READ_DATA = -1009,
    Err_BAD_MAGIC = -1010,
    Err_PROG_COUNT = -1011,
    Err_PARAM_COUNT = -1012,
    Err_CONVERTER = -1013
  };

  static constexpr int64_t HEADER_SIZE = 8;

  // The bank of the bundle resource of type "ZWPB" with that name, read with its size, the
  // converter if one is given and without strict counts; -1 when the resource is missing.
  static int load_bank_rsc(const char* name, BankManager& bank, BankConverterInterface* converter = nullptr);
  static int load_bank(const char* path, BankManager& bank, BankConverterInterface* converter, bool strict);
  // A bank file held in memory (a factory-bank resource) of nbr_bytes bytes.
  static int load_bank_mem(const void* data, int64_t nbr_bytes, BankManager& bank,
                           BankConverterInterface* converter, bool strict);
  static int save_bank(const char* path, const BankManager& bank);
  static int check_data(const unsigned char* image, int64_t image_size, BankManager& bank,
                        BankConverterInterface* converter, bool strict);
  static int check_header(const ZwpbFileHeader* header, const unsigned char*& image_ptr, long& image_size);
};

}  // namespace rezi
