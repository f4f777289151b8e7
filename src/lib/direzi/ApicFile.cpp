/*
 * Checks the bytes of an apic picture and sets pointers into them for its pixels and palette. The
 * public constructors, one fetching the bytes and one given them, both go through read, which has
 * read_head check the header and then tests the block offsets against the data length. read_header
 * stops after the header step. Since read_head has proved that all nine words are there, read can
 * fetch further words without testing the length again.
 */
#include "direzi/ApicFile.h"

#include "sys/sys_mac/ResourceManager.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace direzi {

namespace {

// Widening each byte to unsigned before the shift keeps a top byte of 0x80 or more from being
// shifted into the sign bit of an int. The bytes 24 00 00 00 (hex) give 36, and four FF bytes give
// -1.
std::int32_t read_le32(const unsigned char* p) {
  return std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                      (std::uint32_t(p[3]) << 24));
}

[[noreturn]] void fail(const char* msg_0, const char* name_0) { throw std::runtime_error(std::string(msg_0) + name_0); }

}  // namespace

ApicFile::ApicFile(const char* name_0) {
  sys::ResourceManager::use_instance().get_resource(_data_ptr, _data_len, "apic2", name_0);
  read(name_0);
}

ApicFile::ApicFile(const unsigned char* data_ptr, std::int64_t data_len, const char* name_0)
    : _data_ptr(data_ptr), _data_len(data_len) {
  read(name_0);
}

int ApicFile::get_bytes_per_pixel(int type, int depth) {
  if (type == Type_MASK && depth == 0) {
    return 1;
  }
  if (type == Type_OPAQUE || type == Type_ALPHA) {
    if (depth == 24) {
      return 4;
    }
    if (depth == 8) {
      // An 8-bit alpha pixel takes two bytes, the first of which read checks as the palette index.
      return type == Type_OPAQUE ? 1 : 2;
    }
  }
  return 0;
}

ApicFile ApicFile::read_header(const std::string& bundle, const char* name_0) {
  sys::ResourceManager::ByteArray head;
  sys::ResourceManager::use_instance().get_resource_head(bundle, head, HEADER_SIZE, "apic2",
                                                         name_0 != nullptr ? name_0 : "");
  ApicFile apic;
  apic._data_ptr = head.data();
  apic._data_len = std::int64_t(head.size());
  apic.read_head(name_0 != nullptr ? name_0 : "");
  // The header bytes are local to this call, so the pointer to them must be cleared before the
  // object leaves.
  apic._data_ptr = nullptr;
  apic._data_len = 0;
  return apic;
}

void ApicFile::read(const char* name_0) {
  // The name is appended to a std::string when a check fails, which a null pointer would break.
  if (name_0 == nullptr) {
    name_0 = "";
  }
  read_head(name_0);
  const unsigned char* h = _data_ptr;
  const std::int32_t depth = _depth;
  const std::int32_t width = _size._x;
  const std::int32_t height = _size._y;
  const std::uint32_t nbr_pal = std::uint32_t(read_le32(h + 24));

  // Sums in unsigned 64 bits: 4 x (2^31)^2 plus a 32-bit offset cannot wrap.
  const std::uint64_t len = std::uint64_t(_data_len);
  const std::uint64_t bpp = std::uint64_t(get_bytes_per_pixel(_type, depth));
  const std::uint64_t nbr_pix = std::uint64_t(width) * std::uint64_t(height);
  const std::uint64_t pix_ofs = std::uint32_t(read_le32(h + 28));
  // A 10 x 5 picture of depth 24 takes 4 x 50 = 200 bytes, so with its pixels at offset 36 the
  // data must hold at least 236. A picture without pixels passes even with an offset equal to the
  // length.
  if (pix_ofs < HEADER_SIZE || pix_ofs + bpp * nbr_pix > len) {
    fail("Apic picture index out of range. Name = ", name_0);
  }
  _image_ptr = _data_ptr + pix_ofs;

  if (depth == 8) {
    const std::uint64_t pal_ofs = std::uint32_t(read_le32(h + 32));
    if (pal_ofs < HEADER_SIZE || pal_ofs + 4 * std::uint64_t(nbr_pal) > len) {
      fail("Apic palette index out of range. Name = ", name_0);
    }
    // Every pixel's index must name an entry of the palette.
    for (std::uint64_t i = 0; i < nbr_pix; ++i) {
      if (_image_ptr[i * bpp] >= nbr_pal) {
        fail("Apic palette index out of range. Name = ", name_0);
      }
    }
    _palette_ptr = _data_ptr + pal_ofs;
    _nbr_pal_colors = int(nbr_pal);
  }
}

void ApicFile::read_head(const char* name_0) {
  // A resource too short for the header cannot hold a header of the right size.
  if (_data_ptr == nullptr || _data_len < HEADER_SIZE) {
    fail("Wrong apic header size. Name = ", name_0);
  }
  const unsigned char* h = _data_ptr;
  const std::int32_t endian = read_le32(h + 0);
  if (endian == 0) {
    char hex[16];
    std::snprintf(hex, sizeof(hex), "%X", unsigned(endian));
    throw std::runtime_error(std::string("Wrong apic platform endian. Name = ") + name_0 + " : " + hex);
  }
  if (read_le32(h + 4) != HEADER_SIZE) {
    fail("Wrong apic header size. Name = ", name_0);
  }
  const std::int32_t depth = read_le32(h + 12);
  if (depth != 0 && depth != 8 && depth != 24) {
    fail("Wrong apic depth. Name = ", name_0);
  }
  _depth = depth;
  const std::int32_t width = read_le32(h + 16);
  if (width < 0) {
    fail("Apic width is negative. Name = ", name_0);
  }
  const std::int32_t height = read_le32(h + 20);
  if (height < 0) {
    fail("Apic height is negative. Name = ", name_0);
  }
  // Read as unsigned, a negative count becomes a huge one and fails the same test, as does a
  // negative type below.
  const std::uint32_t nbr_pal = std::uint32_t(read_le32(h + 24));
  if (depth == 8 && nbr_pal > 256) {
    fail("Apic nbr pal color out of range. Name = ", name_0);
  }
  const std::uint32_t type = std::uint32_t(read_le32(h + 8));
  if (type > 2) {
    fail("Wrong apic type. Name = ", name_0);
  }
  // After these three tests the pairs left are mask with 0, and opaque or alpha with 8 or 24, so
  // get_bytes_per_pixel does not answer 0 in read.
  if (type == Type_MASK && depth != 0) {
    fail("Apic mask type imcompatible with depht. Name = ", name_0);
  }
  if (type == Type_ALPHA && depth == 0) {
    fail("Apic alpha type imcompatible with depht. Name = ", name_0);
  }
  if (type == Type_OPAQUE && depth == 0) {
    fail("Apic opaque type imcompatible with depht. Name = ", name_0);
  }
  _type = int(type);
  _size = Coord2D(width, height);
}

}  // namespace direzi
