/*
 * Checks the byte form of programs and banks at three nested levels: a program record, a bank
 * image made of a header and records, and a bank file that puts its own header before the image.
 * Objects are written to bytes, the bytes are compared or damaged, then read back, so equality
 * here means equal images. A refused read must return an error and leave its target as it was,
 * which an image taken beforehand shows. The file tests share a fixture with a temporary folder;
 * the last test only sorts directory entries.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <vector>

#include "rezi/BankConverterInterface.h"
#include "rezi/BankManager.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "support/AllocCounter.h"
#include "support/TempHome.h"

using rezi::BankManager;
using rezi::ProgramSlot;
using rezi::ZwpbFileOp;

namespace {

// The buffer starts as 0xEE, so a byte the writer skips shows up where a test expects zero. A
// failed write is reported but does not end the calling test.
std::vector<uint8_t> image_of(const basic::SerializableInterface& obj) {
  std::vector<uint8_t> buf(std::size_t(obj.get_object_size()), 0xEE);
  EXPECT_EQ(obj.write_to_memory(buf.data()), 0);
  return buf;
}

// Neighbouring values differ, so a shifted read is noticed: base 0.25 with three values and two
// extra bytes gives 0.25, 0.26, 0.27 and 1, 8. From the 38th extra byte on, the pattern wraps at
// 256.
ProgramSlot make_slot(const char* name, int nbr_param, int nbr_extra, float base) {
  ProgramSlot s;
  s.set_name(name);
  s.set_nbr_param(nbr_param);
  for (int i = 0; i < nbr_param; ++i) s.set_param(i, base + 0.01f * float(i));
  s.set_extra_byte_size(nbr_extra);
  for (int i = 0; i < nbr_extra; ++i) s.set_extra_byte(i, uint8_t(i * 7 + 1));
  return s;
}

// A bank of two small programs, the fixture for most file tests.
BankManager make_bank() {
  BankManager b(2);
  b.store(0, make_slot("Lead", 3, 2, 0.25f));
  b.store(1, make_slot("Pad", 3, 2, 0.5f));
  return b;
}

bool same_programs(const BankManager& a, const BankManager& b) {
  if (a.get_nbr_prog() != b.get_nbr_prog()) return false;
  for (int i = 0; i < a.get_nbr_prog(); ++i) {
    if (image_of(a[i]) != image_of(b[i])) return false;
  }
  return true;
}

std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

TEST(ProgramSlot, NewSlotRecordIs76BytesWithDefaultName) {
  ProgramSlot s;
  auto img = image_of(s);
  ASSERT_EQ(img.size(), 76u);
  // Big-endian fields: flags in bytes 0 to 3, name field size (64) in 4 and 5, value count in 6
  // and 7, extra byte count in 8 to 11. With the name field that makes 12 + 64 = 76.
  const uint8_t head[12] = {0, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(img.data(), head, 12), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(img.data() + 12), "Default");
}

// Images are compared because a NaN is unequal to itself and -0.0 equals 0.0: a float comparison
// would fail on the first and miss a lost sign on the second.
TEST(ProgramSlot, RoundTripKeepsEveryBitPattern) {
  ProgramSlot s = make_slot("Bits", 4, 3, 0.0f);
  s.set_param(0, std::numeric_limits<float>::quiet_NaN());
  s.set_param(1, -0.0f);
  s.set_param(2, std::numeric_limits<float>::denorm_min());
  s.set_flags(-2);
  auto img = image_of(s);
  ProgramSlot r;
  ASSERT_EQ(r.read_from_memory(img.data(), int64_t(img.size())), 0);
  EXPECT_EQ(image_of(r), img);
  EXPECT_EQ(r.get_flags(), -2);
  EXPECT_TRUE(std::isnan(r.get_param(0)));
  EXPECT_TRUE(std::signbit(r.get_param(1)));
}

TEST(ProgramSlot, NameIsCutAt63Characters) {
  ProgramSlot s;
  std::string longname(80, 'x');
  s.set_name(longname);
  EXPECT_EQ(std::string(s.get_name()), std::string(63, 'x'));
}

// Flags stay with the slot: assignment brings over the name and values but leaves dst at 0, while
// a copy-constructed slot takes the 5. Code that assigns a slot and needs the source's flags must
// set them itself.
TEST(ProgramSlot, AssignmentKeepsTargetFlagsCopyTakesThem) {
  ProgramSlot src = make_slot("Src", 2, 1, 0.1f);
  src.set_flags(5);
  ProgramSlot dst;
  dst = src;
  EXPECT_EQ(dst.get_flags(), 0);
  EXPECT_STREQ(dst.get_name(), "Src");
  EXPECT_EQ(dst.get_nbr_param(), 2);
  ProgramSlot copy(src);
  EXPECT_EQ(copy.get_flags(), 5);
}

// The values must be found from the name field size stored in the record: 12 + 32 = 44, not the 76
// of a 64-byte name. The flag bytes 80 00 00 00 are a signed 32-bit number, so they give
// -2147483648 even where long has 64 bits.
TEST(ProgramSlot, ReaderHonoursNameFieldSizeAndSignExtendsFlags) {
  // name field size 32: values at 44, name still at 12
  std::vector<uint8_t> rec(44 + 4, 0);
  rec[0] = 0x80;
  rec[5] = 32;
  rec[7] = 1;
  std::memcpy(rec.data() + 12, "Short", 6);
  const uint8_t one[4] = {0x3F, 0x80, 0, 0};
  std::memcpy(rec.data() + 44, one, 4);
  ProgramSlot s;
  ASSERT_EQ(s.read_from_memory(rec.data(), int64_t(rec.size())), 0);
  EXPECT_EQ(s.get_flags(), -2147483648L);
  EXPECT_STREQ(s.get_name(), "Short");
  ASSERT_EQ(s.get_nbr_param(), 1);
  EXPECT_EQ(s.get_param(0), 1.0f);
}

// The size is 76 plus four bytes per value and one per extra byte: 76 + 4 * 1216 + 16788 = 21728.
TEST(ProgramSlot, ResizingFillsWithZeros) {
  ProgramSlot s;
  s.set_nbr_param(3);
  s.set_extra_byte_size(2);
  EXPECT_EQ(s.get_param(2), 0.0f);
  EXPECT_EQ(s.get_extra_byte(1), 0);
  EXPECT_EQ(ProgramSlot::get_object_size_from_param(1216, 16788), 21728);
}

TEST(ProgramSlot, MalformedRecordsAreRefusedAndLeaveTheSlot) {
  ProgramSlot good = make_slot("Keep", 2, 2, 0.3f);
  auto before = image_of(good);
  auto img = image_of(make_slot("Other", 3, 4, 0.7f));

  struct Case {
    const char* what;
    int offset;
    std::vector<uint8_t> bytes;
  };
  // Offset 4 is the name field size, 6 the value count and 8 the extra byte count. 0x1000 claims
  // 4096 values, thus 16384 bytes, and 0x00010000 claims 65536 extra bytes, where the record has
  // three values and four bytes.
  const Case cases[] = {
      {"negative value count", 6, {0xFF, 0xFF}},
      {"negative extra count", 8, {0xFF, 0xFF, 0xFF, 0xF0}},
      {"negative name field", 4, {0xFF, 0x00}},
      {"value count past the end", 6, {0x10, 0x00}},
      {"extra count past the end", 8, {0x00, 0x01, 0x00, 0x00}},
  };
  for (const Case& c : cases) {
    auto bad = img;
    std::memcpy(bad.data() + c.offset, c.bytes.data(), c.bytes.size());
    ProgramSlot s = good;
    s.set_flags(good.get_flags());
    EXPECT_NE(s.read_from_memory(bad.data(), int64_t(bad.size())), 0) << c.what;
    EXPECT_EQ(image_of(s), before) << c.what;
  }
  for (std::size_t len = 0; len < img.size(); ++len) {
    ProgramSlot s = good;
    EXPECT_NE(s.read_from_memory(img.data(), int64_t(len)), 0) << "truncated at " << len;
    EXPECT_EQ(image_of(s), before);
  }
}

// The reading bank starts with seven programs, which shows that the count in the image replaces
// the old one. The 8 bytes of header are the program count and the stride.
TEST(BankManager, ImageRoundTripsByteForByte) {
  BankManager b = make_bank();
  auto img = image_of(b);
  EXPECT_EQ(img.size(), std::size_t(8 + 2 * b[0].get_object_size()));
  BankManager r(7);
  ASSERT_EQ(r.read_from_memory(img.data(), int64_t(img.size())), 0);
  EXPECT_EQ(r.get_nbr_prog(), 2);
  EXPECT_EQ(image_of(r), img);
}

TEST(BankManager, ReaderTakesTheStrideFromTheHeader) {
  // N = 2, S = 200, records of 100 bytes
  std::vector<uint8_t> img(8 + 400, 0);
  img[3] = 2;
  img[6] = 0;
  img[7] = 200;
  ProgramSlot p = make_slot("A", 6, 0, 0.0f);  // 76 + 24 = 100 bytes
  ASSERT_EQ(p.get_object_size(), 100);
  p.write_to_memory(img.data() + 8);
  p.set_name("B");
  // The second record starts at 8 + 200 = 208. Stepping by the record's own 100 bytes would land
  // on the zeros at 108 and lose B.
  p.write_to_memory(img.data() + 208);
  BankManager b;
  ASSERT_EQ(b.read_from_memory(img.data(), int64_t(img.size())), 0);
  ASSERT_EQ(b.get_nbr_prog(), 2);
  EXPECT_STREQ(b[0].get_name(), "A");
  EXPECT_STREQ(b[1].get_name(), "B");
}

TEST(BankManager, EmptyImageGivesEmptyBankAndSizes) {
  const uint8_t img[8] = {0, 0, 0, 0, 0, 0, 0, 76};
  BankManager b(3);
  ASSERT_EQ(b.read_from_memory(img, 8), 0);
  EXPECT_EQ(b.get_nbr_prog(), 0);
  EXPECT_EQ(b.get_object_size(), 8);

  BankManager inst(12);
  for (int i = 0; i < 12; ++i) {
    inst[i].set_nbr_param(1216);
    inst[i].set_extra_byte_size(16788);
  }
  EXPECT_EQ(inst.get_object_size(), 260744);
}

// The smaller program comes first: a stride taken from it alone would be 76 + 4 = 80 bytes, while
// the second program needs 76 + 80 + 9 = 165.
TEST(BankManager, UnevenProgramsNeverOverlap) {
  BankManager b(2);
  b.store(0, make_slot("small", 1, 0, 0.1f));
  b.store(1, make_slot("large", 20, 9, 0.2f));
  auto img = image_of(b);  // AddressSanitizer would catch a record written past the image
  BankManager r;
  ASSERT_EQ(r.read_from_memory(img.data(), int64_t(img.size())), 0);
  EXPECT_TRUE(same_programs(b, r));
}

TEST(BankManager, LyingImagesAreRefusedAndLeaveTheBank) {
  BankManager b = make_bank();
  auto img = image_of(b);
  BankManager target(3);
  target.store(2, make_slot("Three", 1, 1, 0.9f));
  auto before = image_of(target);
  for (std::size_t len = 0; len < img.size(); ++len) {
    EXPECT_NE(target.read_from_memory(img.data(), int64_t(len)), 0) << len;
  }
  auto bad = img;
  bad[0] = 0x7F;  // program count far beyond the data
  EXPECT_NE(target.read_from_memory(bad.data(), int64_t(bad.size())), 0);
  bad = img;
  bad[4] = 0xFF;  // negative stride
  EXPECT_NE(target.read_from_memory(bad.data(), int64_t(bad.size())), 0);
  EXPECT_EQ(image_of(target), before);
}

// The counter starts after the reservation and the source bank are made, and is read before
// same_programs, whose images allocate, so it counts the two stores alone. The reserved sizes
// cover programs of three values and two extra bytes.
TEST(BankManager, AssignmentIntoReservedBankDoesNotAllocate) {
  BankManager dsp(2);
  dsp.reserve_memory(16, 16);
  BankManager gui = make_bank();
  zolt::test::AllocCounter c;
  for (int i = 0; i < 2; ++i) dsp.store(i, gui[i]);
  EXPECT_EQ(c.count(), 0);
  EXPECT_TRUE(same_programs(dsp, gui));
}

namespace {

// accept decides the answer, and only an accepted, non-empty bank is renamed, so the name tells
// whether the converted bank reached the caller.
struct RecordingConverter : rezi::BankConverterInterface {
  bool accept = true;
  bool convert_bank(BankManager& bank) override {
    if (accept && bank.get_nbr_prog() > 0) bank[0].set_name("Converted");
    return accept;
  }
  bool convert_prog(ProgramSlot&) override { return accept; }
};

}  // namespace

class ZwpbFile : public testing::Test {
protected:
  // dir must stay declared before path: members are initialised in declaration order, and path is
  // built from dir.
  std::string dir = zolt::test::make_temp_dir("bank");
  std::string path = dir + "/bank.fbt";
};

TEST_F(ZwpbFile, SaveLoadRoundTripsAndSmallestFileIs92Bytes) {
  BankManager one;
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), one), 0);
  auto bytes = read_file(path);
  ASSERT_EQ(bytes.size(), 92u);
  // After the magic come three big-endian 32-bit numbers: image size 84, program count 1, stride
  // 76. The size leaves out the 8-byte file header: 8 + 76 = 84, and 8 + 84 = 92 in the file.
  const uint8_t head[16] = {'Z', 'W', 'P', 'B', 0, 0, 0, 84, 0, 0, 0, 1, 0, 0, 0, 76};
  EXPECT_EQ(std::memcmp(bytes.data(), head, 16), 0);

  BankManager b = make_bank();
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), b), 0);
  BankManager r;
  ASSERT_EQ(ZwpbFileOp::load_bank(path.c_str(), r, nullptr, false), 0);
  EXPECT_TRUE(same_programs(b, r));
  // the name bytes after each terminator are zero in files
  EXPECT_EQ(read_file(path)[8 + 8 + 12 + 5], 0);
  auto again = dir + "/again.fbt";
  ASSERT_EQ(ZwpbFileOp::save_bank(again.c_str(), r), 0);
  EXPECT_EQ(read_file(again), read_file(path));
}

TEST_F(ZwpbFile, MalformedFilesGiveTheirCodesAndLeaveTheBank) {
  BankManager b = make_bank();
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), b), 0);
  const auto good = read_file(path);

  BankManager target(3);
  const auto before = image_of(target);
  // A bank in memory is read without its size field (the block is the image), so the cases
  // that only lie in the size field fail on disk and load from memory.
  auto expect_code = [&](const std::vector<uint8_t>& bytes, int code, const std::string& what,
                         bool size_field_only = false) {
    write_file(path, bytes);
    EXPECT_EQ(ZwpbFileOp::load_bank(path.c_str(), target, nullptr, false), code) << what;
    EXPECT_EQ(image_of(target), before) << what;
    // A separate target is needed, as a case that only lies in the size field loads here and would
    // change the shared one. It starts with the same three default programs, so before serves for
    // both.
    BankManager mem_target(3);
    const int mem = ZwpbFileOp::load_bank_mem(bytes.data(), int64_t(bytes.size()), mem_target, nullptr, false);
    if (size_field_only) {
      EXPECT_EQ(mem, 0) << what;
    } else {
      EXPECT_NE(mem, 0) << what;
      EXPECT_EQ(image_of(mem_target), before) << what;
    }
  };

  auto bad_magic = good;
  bad_magic[0] = 'X';
  expect_code(bad_magic, ZwpbFileOp::Err_BAD_MAGIC, "wrong magic");
  expect_code({good.begin(), good.begin() + 5}, ZwpbFileOp::Err_READ_HEADER, "5 bytes");
  auto big_size = good;
  // The size field is in bytes 4 to 7, so 0x10 in byte 6 adds 4096 to the claimed size.
  big_size[6] = 0x10;
  expect_code(big_size, ZwpbFileOp::Err_READ_DATA, "size field beyond the file", true);
  auto neg_size = good;
  neg_size[4] = 0x80;
  expect_code(neg_size, ZwpbFileOp::Err_READ_DATA, "negative size field", true);
  auto small_size = good;
  small_size[7] = 4;
  small_size[6] = 0;
  small_size[5] = 0;
  expect_code(small_size, ZwpbFileOp::Err_BAD_IMAGE, "size below the image header", true);
  auto lying_count = good;
  // Byte 11 is the low byte of the program count: nine programs are claimed where two are present.
  lying_count[11] = 9;
  expect_code(lying_count, ZwpbFileOp::Err_BAD_IMAGE, "program count that lies");

  // every truncation of the file is refused
  for (std::size_t len = 0; len < good.size(); ++len) {
    write_file(path, {good.begin(), good.begin() + std::ptrdiff_t(len)});
    EXPECT_NE(ZwpbFileOp::load_bank(path.c_str(), target, nullptr, false), 0) << len;
    EXPECT_NE(ZwpbFileOp::load_bank_mem(good.data(), int64_t(len), target, nullptr, false), 0) << len;
  }
  EXPECT_EQ(image_of(target), before);
  EXPECT_EQ(ZwpbFileOp::load_bank((dir + "/missing.fbt").c_str(), target, nullptr, false), ZwpbFileOp::Err_OPEN);
}

// Only a regular file opens as a bank: a FIFO under a bank's name (in a scanned folder, say)
// does not wait for a writer, and a folder or a device is no bank file either.
TEST_F(ZwpbFile, OnlyRegularFilesOpen) {
  const std::string fifo = dir + "/pipe.fbt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(dir + "/folder.fbt");
  for (const std::string& other : {fifo, dir + "/folder.fbt", std::string("/dev/null")}) {
    BankManager target(3);
    const auto before = image_of(target);
    // Opening a FIFO for reading normally waits for a writer, so the load runs on its own thread
    // and a hang is reported after two seconds.
    auto loading = std::async(std::launch::async,
                              [&]() { return ZwpbFileOp::load_bank(other.c_str(), target, nullptr, false); });
    if (loading.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      ADD_FAILURE() << other << ": waits for a writer";
      // Without a writer the get below would wait forever. O_NONBLOCK keeps this open from waiting
      // in turn: if no reader is there it fails at once, hence the check of fd.
      const int fd = ::open(other.c_str(), O_WRONLY | O_NONBLOCK);  // lets the reader go
      if (fd >= 0) ::close(fd);
    }
    EXPECT_EQ(loading.get(), ZwpbFileOp::Err_OPEN) << other;
    EXPECT_EQ(image_of(target), before) << other;
  }
}

// With the last argument true, the file must match the target's program count and each program's
// value count. Extra bytes are not compared: two has none and the file has two per program, yet
// the last load succeeds.
TEST_F(ZwpbFile, StrictLoadsDemandTheSameShape) {
  BankManager file_bank = make_bank();
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), file_bank), 0);

  BankManager three(3);
  for (int i = 0; i < 3; ++i) three[i].set_nbr_param(3);
  auto before = image_of(three);
  EXPECT_EQ(ZwpbFileOp::load_bank(path.c_str(), three, nullptr, true), ZwpbFileOp::Err_PROG_COUNT);
  EXPECT_EQ(image_of(three), before);

  BankManager two(2);
  two[0].set_nbr_param(3);
  two[1].set_nbr_param(2);
  before = image_of(two);
  EXPECT_EQ(ZwpbFileOp::load_bank(path.c_str(), two, nullptr, true), ZwpbFileOp::Err_PARAM_COUNT);
  EXPECT_EQ(image_of(two), before);

  two[1].set_nbr_param(3);
  EXPECT_EQ(ZwpbFileOp::load_bank(path.c_str(), two, nullptr, true), 0);
  EXPECT_TRUE(same_programs(two, file_bank));
}

// A refusal must leave the target unchanged although the file itself is valid. On acceptance the
// converter's change arrives along with the program it left alone.
TEST_F(ZwpbFile, ConverterMayRefuseOrChangeTheBank) {
  BankManager file_bank = make_bank();
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), file_bank), 0);
  RecordingConverter conv;
  BankManager target;
  auto before = image_of(target);
  conv.accept = false;
  EXPECT_EQ(ZwpbFileOp::load_bank(path.c_str(), target, &conv, false), ZwpbFileOp::Err_CONVERTER);
  EXPECT_EQ(image_of(target), before);
  conv.accept = true;
  EXPECT_EQ(ZwpbFileOp::load_bank(path.c_str(), target, &conv, false), 0);
  EXPECT_STREQ(target[0].get_name(), "Converted");
  EXPECT_STREQ(target[1].get_name(), "Pad");
}

TEST_F(ZwpbFile, FailedSaveLeavesTheOldFile) {
  BankManager b = make_bank();
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), b), 0);
  const auto old = read_file(path);
  EXPECT_EQ(ZwpbFileOp::save_bank((dir + "/no/such/dir/x.fbt").c_str(), b), ZwpbFileOp::Err_OPEN);
  EXPECT_EQ(read_file(path), old);
}

TEST_F(ZwpbFile, NewFilesFollowTheCreationMaskAndOldOnesKeepTheirMode) {
  BankManager b = make_bank();
  // The mask belongs to the whole process, so it is put back before an assertion can leave the
  // test. Mode 0666 without the bits of 027 is 0640.
  const mode_t old_mask = ::umask(027);
  const int ret = ZwpbFileOp::save_bank(path.c_str(), b);
  ::umask(old_mask);
  ASSERT_EQ(ret, 0);
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  ASSERT_EQ(ZwpbFileOp::save_bank(path.c_str(), b), 0);
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0604u);
}

#include <algorithm>
#include <numeric>

#include "rezi/FileNamePredicateCi.h"

// The predicate compares indices into entries, so the sort reorders the indices and entries itself
// keeps its order.
TEST(FileNamePredicateCi, FilesFirstThenNamesWithoutCase) {
  using zolt::util::FileDescriptor;
  const zolt::sys::UtcTime t;
  std::vector<FileDescriptor> entries = {
      FileDescriptor("b.fbt", t, t, 0, 0),
      FileDescriptor("Folder", t, t, 0, FileDescriptor::make_flags(true, false, false, false)),
      FileDescriptor("A.fbt", t, t, 0, 0),
      FileDescriptor("a.fbt", t, t, 0, 0),
      FileDescriptor("\xC3\xA9t\xC3\xA9.fbt", t, t, 0, 0),  // été: after the ASCII names
      FileDescriptor("a", t, t, 0, 0),                      // a prefix orders first
  };
  std::vector<long> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), rezi::FileNamePredicateCi(entries));
  std::vector<std::string> names;
  for (long i : order) names.push_back(entries[std::size_t(i)].get_name());
  EXPECT_EQ(names.front(), "a");
  // A.fbt and a.fbt are equal without case, so either order between them is accepted.
  EXPECT_TRUE((names[1] == "A.fbt" && names[2] == "a.fbt") || (names[1] == "a.fbt" && names[2] == "A.fbt"));
  EXPECT_EQ(names[3], "b.fbt");
  EXPECT_EQ(names[4], "\xC3\xA9t\xC3\xA9.fbt");
  EXPECT_EQ(names[5], "Folder");
  // These are été and ÉTÉ in UTF-8: case is ignored beyond ASCII too, though the bytes differ.
  EXPECT_EQ(rezi::FileNamePredicateCi::compare_names_ci("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"), 0);
}
