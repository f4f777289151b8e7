/*
 * Tests a file record that unpacks a flags word into four booleans and keeps its name, dates and
 * length when copied. The first test goes through all 16 flag combinations, and the second copies
 * a record with distinctive values.
 */
#include "zolt/util/FileDescriptor.h"

#include <gtest/gtest.h>

namespace {

using zolt::util::FileDescriptor;

TEST(FileDescriptorTest, FlagsWordCarriesTheFourFlags) {
  // Directory is worth 1, read-only 2, hidden 4 and system 8, so directory and hidden give 5.
  EXPECT_EQ(FileDescriptor::make_flags(true, false, true, false), 5);
  for (int bits = 0; bits < 16; ++bits) {
    const bool dir = bits & 1, ro = bits & 2, hidden = bits & 4, sys = bits & 8;
    const int64_t flags = FileDescriptor::make_flags(dir, ro, hidden, sys);
    EXPECT_EQ(flags, bits);
    const FileDescriptor d("n", zolt::sys::UtcTime(), zolt::sys::UtcTime(), 0, flags);
    EXPECT_EQ(d.is_directory(), dir);
    EXPECT_EQ(d.is_read_only(), ro);
    EXPECT_EQ(d.is_hidden(), hidden);
    EXPECT_EQ(d.is_system(), sys);
  }
  // Bits above the four are ignored.
  EXPECT_FALSE(FileDescriptor("n", zolt::sys::UtcTime(), zolt::sys::UtcTime(), 0, 16).is_directory());
}

TEST(FileDescriptorTest, CopyKeepsEveryField) {
  zolt::sys::UtcTime created;
  created.set(116444736000000000LL);
  zolt::sys::UtcTime modified;
  modified.set(126227808000000000LL);
  // The length 1 << 40 does not fit in 32 bits, so a narrowed field would lose it. The two dates
  // differ, which would reveal a swap.
  const FileDescriptor original("Ünï.wav", created, modified, 1LL << 40, 5);
  const FileDescriptor copy(original);
  EXPECT_EQ(copy.get_name(), "Ünï.wav");
  EXPECT_EQ(copy.get_creation_date().get(), 116444736000000000LL);
  EXPECT_EQ(copy.get_modification_date().get(), 126227808000000000LL);
  EXPECT_EQ(copy.get_length(), 1LL << 40);
  EXPECT_TRUE(copy.is_directory());
  EXPECT_FALSE(copy.is_read_only());
  EXPECT_TRUE(copy.is_hidden());
  EXPECT_FALSE(copy.is_system());
}

}  // namespace
