/*
 * Reads and writes banks stored as a short header and an image. Loads from a file, from memory and
 * from a resource check their own input, then meet in check_data, which parses, converts and
 * compares before it touches the caller's bank. Saving builds a temporary file and puts it in
 * place as the last step. Results are error codes, with zero for success.
 */
#include "rezi/ZwpbFileOp.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "rezi/BankConverterInterface.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "sys/sys_mac/FileOp.h"
#include "sys/sys_mac/ResourceManager.h"

namespace rezi {

namespace {

const unsigned char MAGIC[4] = {'Z', 'W', 'P', 'B'};

using sys::FilePtr;

}  // namespace

// Tests the magic alone and needs a full header in memory. image_ptr points into that same memory,
// so it lives no longer than the header does, and image_size is the stated size, not compared with
// the bytes at hand.
int ZwpbFileOp::check_header(const ZwpbFileHeader* header, const unsigned char*& image_ptr, long& image_size) {
  if (std::memcmp(header->magic, MAGIC, 4) != 0) return Err_BAD_MAGIC;
  image_ptr = reinterpret_cast<const unsigned char*>(header) + HEADER_SIZE;
  image_size = be::read_s32(header->size);
  return Err_OK;
}

int ZwpbFileOp::check_data(const unsigned char* image, int64_t image_size, BankManager& bank,
                           BankConverterInterface* converter, bool strict) {
  BankManager tmp;
  if (tmp.read_from_memory(image, image_size) != 0) return Err_BAD_IMAGE;
  if (converter != nullptr && !converter->convert_bank(tmp)) return Err_CONVERTER;
  // The counts are compared after the conversion, so a converter may bring a bank of another
  // layout to the expected one.
  if (strict) {
    // Equal program counts come first because the loop indexes both banks with the same i.
    if (tmp.get_nbr_prog() != bank.get_nbr_prog()) return Err_PROG_COUNT;
    for (int i = 0; i < tmp.get_nbr_prog(); ++i) {
      if (tmp[i].get_nbr_param() != bank[i].get_nbr_param()) return Err_PARAM_COUNT;
    }
  }
  bank.use_prog_list() = tmp.use_prog_list();
  return Err_OK;
}

int ZwpbFileOp::load_bank_mem(const void* data, int64_t nbr_bytes, BankManager& bank,
                              BankConverterInterface* converter, bool strict) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  // Four bytes are enough to tell a foreign block from a bank cut short inside its header, which
  // gets its own code below.
  if (p == nullptr || nbr_bytes < 4 || std::memcmp(p, MAGIC, 4) != 0) return Err_BAD_MAGIC;
  if (nbr_bytes < HEADER_SIZE) return Err_BAD_IMAGE;
  // The image length comes from nbr_bytes; the size field is not read here.
  return check_data(p + HEADER_SIZE, nbr_bytes - HEADER_SIZE, bank, converter, strict);
}

int ZwpbFileOp::load_bank(const char* path, BankManager& bank, BankConverterInterface* converter, bool strict) {
  FilePtr f(path != nullptr ? sys::FileOp::open_regular(path) : nullptr);
  if (!f) return Err_OPEN;

  unsigned char header[HEADER_SIZE];
  if (std::fread(header, 1, HEADER_SIZE, f.get()) != std::size_t(HEADER_SIZE)) return Err_READ_HEADER;
  if (std::memcmp(header, MAGIC, 4) != 0) return Err_BAD_MAGIC;

  const int64_t data_size = be::read_s32(header + 4);
  // The stated size must fit in what the file holds, so no lying header makes us allocate.
  struct stat st;
  if (::fstat(::fileno(f.get()), &st) != 0) return Err_READ_DATA;
  const int64_t remaining = int64_t(st.st_size) - HEADER_SIZE;
  // In a 108-byte file 100 bytes remain: a stated 100 passes and 101 is refused. A smaller size
  // passes too, and the bytes after it stay unread.
  if (data_size < 0 || data_size > remaining) return Err_READ_DATA;

  std::vector<unsigned char> image(std::size_t(data_size), 0);
  if (data_size > 0 && std::fread(image.data(), 1, image.size(), f.get()) != image.size()) return Err_READ_DATA;
  return check_data(image.data(), data_size, bank, converter, strict);
}

int ZwpbFileOp::save_bank(const char* path, const BankManager& bank) {
  // Written beside the target and renamed over it, so a failed save leaves the old file whole.
  // The kernel applies the creation mask to a new file, as it would to the target itself.
  static std::atomic<unsigned> counter{0};
  std::string tmp_path;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The process id and the counter keep the names of parallel saves apart. O_EXCL refuses a name
    // that exists, and only that refusal leads to another try, with the next number.
    tmp_path = std::string(path) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Err_OPEN;
  FilePtr f(::fdopen(fd, "wb"));
  // Until fdopen succeeds no FilePtr owns the descriptor, so this branch closes it by hand.
  if (!f) {
    ::close(fd);
    ::unlink(tmp_path.c_str());
    return Err_NO_BUFFER;
  }
  // For failures while the file is still open: closes it, removes it and passes the code on.
  auto fail = [&](int code) {
    f.reset();
    ::unlink(tmp_path.c_str());
    return code;
  };

  const int64_t data_size = bank.get_object_size();
  unsigned char header[HEADER_SIZE];
  std::memcpy(header, MAGIC, 4);
  be::write_s32(header + 4, int32_t(data_size));
  if (std::fwrite(header, 1, HEADER_SIZE, f.get()) != std::size_t(HEADER_SIZE)) return fail(Err_WRITE_HEADER);

  std::vector<unsigned char> image(std::size_t(data_size), 0);
  // The buffer and the header's size field both come from get_object_size, so write_to_memory must
  // write exactly that many bytes.
  if (bank.write_to_memory(image.data()) != 0) return fail(Err_SERIALIZE);
  if (std::fwrite(image.data(), 1, image.size(), f.get()) != image.size()) return fail(Err_WRITE_DATA);
  if (std::fflush(f.get()) != 0) return fail(Err_WRITE_DATA);
  // An existing file keeps its permissions.
  struct stat st;
  if (::stat(path, &st) == 0) ::fchmod(::fileno(f.get()), st.st_mode & 07777);
  // Closing can report a late write error, so its result counts. release() gives up ownership
  // first; otherwise f would close the file a second time.
  if (std::fclose(f.release()) != 0) {
    ::unlink(tmp_path.c_str());
    return Err_WRITE_DATA;
  }
  // Both names lie in the same directory, so the rename replaces the target in one step, and only
  // after a clean close.
  if (::rename(tmp_path.c_str(), path) != 0) {
    ::unlink(tmp_path.c_str());
    return Err_OPEN;
  }
  return Err_OK;
}

int ZwpbFileOp::load_bank_rsc(const char* name, BankManager& bank, BankConverterInterface* converter) {
  // Parsed once: the file's bytes are not kept once the bank holds them.
  sys::ResourceManager::ByteArray data;
  // An exception from the resource lookup ends here and becomes the same -1 as an empty resource.
  try {
    sys::copy_resource("ZWPB", name, data);
  } catch (...) {
    return -1;
  }
  if (data.empty()) return -1;
  return load_bank_mem(data.data(), int64_t(data.size()), bank, converter, false);
}

}  // namespace rezi
