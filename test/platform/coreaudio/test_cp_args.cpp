// The render dispatch reads its arguments past one look at the call block's size
// (cp_words_end, cp_arg_before): each must be the word cp_arg reads, for every size a block
// may give, whole words or not, and for arguments narrower than a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/coreaudio/AudioUnit.h"

using platform::coreaudio::cp_arg;
using platform::coreaudio::cp_arg_before;
using platform::coreaudio::cp_words_end;

TEST(ComponentArgs, ReadPastTheSizeLookTheyAreTheWordsCpArgReads) {
  constexpr int MAX_WORDS = 9;
  // Room for the header and the most words, each word telling its place apart in every byte.
  std::vector<long> mem(1 + MAX_WORDS + 1, 0);
  auto* cp = reinterpret_cast<ComponentParameters*>(mem.data());
  for (int w = 0; w < MAX_WORDS; ++w) {
    const std::uint64_t word = 0x0101010101010101ull * std::uint64_t(w + 1) + 0x8000000000000000ull;
    std::memcpy(reinterpret_cast<char*>(cp->params) + std::size_t(w) * sizeof(long), &word, sizeof(word));
  }
  // Sizes of 1 to MAX_WORDS words, and those a few bytes past a whole word.
  for (int size = 8; size <= MAX_WORDS * int(sizeof(long)) + 7; ++size) {
    cp->paramSize = UInt8(size);
    const std::size_t end = cp_words_end(cp);
    const int n = size / int(sizeof(long));
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", argument " << i);
      EXPECT_EQ(cp_arg_before<long>(cp, end, i), cp_arg<long>(cp, i));
      EXPECT_EQ(cp_arg_before<UInt32>(cp, end, i), cp_arg<UInt32>(cp, i));
      EXPECT_EQ(cp_arg_before<const void*>(cp, end, i), cp_arg<const void*>(cp, i));
    }
  }
}
