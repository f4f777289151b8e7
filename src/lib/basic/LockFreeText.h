#pragma once
// A short text (at most LEN - 1 bytes) that any thread may replace and any thread may read,
// without locks and without allocating: the reader gets the text of one complete write, never
// a mix of two. The latest write wins.
//
// Writers take turns over a few slots. A writer claims a free slot, fills it and publishes its
// ticket; a slot is claimed by making its sequence number odd, so two writers never fill the
// same slot. A reader copies the published slot and keeps the copy only when the slot's
// sequence number did not move meanwhile; otherwise it reads again. Readers may retry, writers
// never wait for anybody.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

namespace basic {

template <std::size_t LEN>
class LockFreeText {
  static_assert(LEN > 0, "room for the terminating zero");

public:
  LockFreeText() = default;
  LockFreeText(const LockFreeText&) = delete;
  LockFreeText& operator=(const LockFreeText&) = delete;

  // Any thread. A longer text is cut to LEN - 1 bytes.
  void write(const char* txt_0, std::size_t len) {
    len = std::min(len, LEN - 1);
    const std::uint64_t ticket = _ticket.fetch_add(1) + 1;
    Slot* slot_ptr = nullptr;
    std::uint32_t seq = 0;
    for (std::uint64_t n = 0; slot_ptr == nullptr; ++n) {
      Slot& s = _slot_arr[(ticket + n) % NBR_SLOTS];
      seq = s._seq.load();
      if ((seq & 1) == 0 && s._seq.compare_exchange_strong(seq, seq + 1)) {
        slot_ptr = &s;
      }
    }
    std::array<std::uint64_t, NBR_WORDS> word_arr{};
    if (len > 0) {
      std::memcpy(word_arr.data(), txt_0, len);
    }
    for (std::size_t w = 0; w < NBR_WORDS; ++w) {
      slot_ptr->_word_arr[w].store(word_arr[w]);
    }
    slot_ptr->_seq.store(seq + 2);
    // The ticket above, the slot's index below: a later write is a larger number.
    const std::uint64_t pub = (ticket << 8) | std::uint64_t(slot_ptr - _slot_arr.data());
    std::uint64_t cur = _published.load();
    while (pub > cur && !_published.compare_exchange_weak(cur, pub)) {
    }
  }
  void write(const std::string& txt) { write(txt.data(), txt.size()); }

  // Any thread.
  std::string read() const {
    std::array<std::uint64_t, NBR_WORDS> word_arr{};
    for (;; std::this_thread::yield()) {
      const Slot& s = _slot_arr[_published.load() & 0xFF];
      const std::uint32_t seq = s._seq.load();
      if ((seq & 1) != 0) {
        continue;
      }
      for (std::size_t w = 0; w < NBR_WORDS; ++w) {
        word_arr[w] = s._word_arr[w].load();
      }
      if (s._seq.load() == seq) {
        break;
      }
    }
    const char* txt_0 = reinterpret_cast<const char*>(word_arr.data());
    return std::string(txt_0, ::strnlen(txt_0, LEN - 1));
  }

private:
  static constexpr std::size_t NBR_SLOTS = 4;
  static constexpr std::size_t NBR_WORDS = (LEN + 7) / 8;

  class Slot {
  public:
    std::atomic<std::uint32_t> _seq{0};
    std::array<std::atomic<std::uint64_t>, NBR_WORDS> _word_arr{};
  };

  std::array<Slot, NBR_SLOTS> _slot_arr{};
  std::atomic<std::uint64_t> _ticket{0};
  std::atomic<std::uint64_t> _published{0};
};

}  // namespace basic
