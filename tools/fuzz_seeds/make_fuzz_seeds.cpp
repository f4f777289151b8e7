// Seed inputs for the fuzz targets, each written by the writer of its format:
//
//   zolt_make_fuzz_seeds <fuzz folder>
//
// writes <fuzz folder>/<target>/corpus/<seed> for the chunk lists, the bank and program readers,
// the host state block damage codes, the key store, the saved file references and the text
// readers. The instrument's bank files come from its own bank generator (fuzz/make_seeds.sh).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "basic/IffChunk.h"
#include "rezi/BankManager.h"
#include "rezi/MidiChannelState.h"
#include "rezi/MidiReceiverInterface.h"
#include "rezi/ProgramSlot.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_mac/RegistryKeyManager.h"
#include "zolt/sys/FileRef.h"
#include "zolt/sys/FileRefFactory.h"
#include "zolt/sys/Guid.h"
#include "zolt/util/BinaryStreamOutput.h"
#include "zolt/util/Date.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Set once by main before the seed functions run; put and bank_seeds build their paths from it.
std::string g_root;

// Creates the two folder levels below g_root but not g_root, which must exist. The results of
// mkdir go unread, as a folder left by an earlier run is no error; a folder that is really absent
// makes the stream fail to open, and the check after the write ends the program with 1.
void put(const std::string& target, const std::string& name, const Bytes& bytes) {
  const std::string dir = g_root + "/" + target + "/corpus";
  ::mkdir((g_root + "/" + target).c_str(), 0777);
  ::mkdir(dir.c_str(), 0777);
  std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "zolt_make_fuzz_seeds: cannot write %s/%s\n", dir.c_str(), name.c_str());
    std::exit(1);
  }
}

void put(const std::string& target, const std::string& name, const std::string& text) {
  put(target, name, Bytes(text.begin(), text.end()));
}

// A file that cannot be opened gives an empty result, just like an empty file; key_seeds relies on
// this to notice a missing key file.
Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// T reports its own size and fills a buffer of exactly that many bytes, answering 0 on success;
// program slots, banks and channel states go through here.
template <class T>
Bytes written(const T& obj) {
  Bytes b(std::size_t(obj.get_object_size()));
  if (obj.write_to_memory(b.data()) != 0) {
    std::fprintf(stderr, "zolt_make_fuzz_seeds: a writer failed\n");
    std::exit(1);
  }
  return b;
}

// A chunk list: "NAME" with a text, then "LIST" holding two chunks.
void iff_seeds() {
  const long h = basic::IffChunk::HEADER_SIZE;
  // Four headers and 12 bytes of data: 6 for NAME, 4 for VERS, 2 for FLAG. LIST adds only a
  // header, as its data is the two chunks inside it.
  Bytes b(std::size_t((h + 6) + h + (h + 4) + (h + 2)), 0);
  basic::IffChunk name(b.data(), long(b.size()));
  name.set_id("NAME");
  name.set_size(6);
  std::memcpy(name.get_data(), "Synth!", 6);
  basic::IffChunk list = name.jump_to_next(1);
  list.set_id("LIST");
  // A size leaves out the chunk's own header but counts those of nested chunks, so LIST gets 2 * h
  // + 6.
  list.set_size((h + 4) + (h + 2));
  basic::IffChunk vers = list.get_nested_chunk();
  vers.set_id("VERS");
  vers.set_size(4);
  // The byte count is given explicitly because the data starts with zero bytes, where a string
  // function would stop.
  std::memcpy(vers.get_data(), "\0\0\0\2", 4);
  basic::IffChunk flag = vers.jump_to_next(1);
  flag.set_id("FLAG");
  flag.set_size(2);
  std::memcpy(flag.get_data(), "\1\0", 2);
  put("basic_iff", "name_and_list", b);
  put("basic_iff", "words", std::string("Lead\tPad /Library/Zolt Werks/Synquell/bank.zwpb"));
}

rezi::ProgramSlot program(const char* name, int nbr_param) {
  rezi::ProgramSlot slot;
  slot.set_name(name);
  slot.set_nbr_param(nbr_param);
  // With 8 parameters the values run 0, 0.125 and so on up to 0.875, so 1 is not reached; with no
  // parameters the loop never divides.
  for (int i = 0; i < nbr_param; ++i) slot.set_param(i, float(i) / float(nbr_param));
  return slot;
}

void bank_seeds() {
  put("rezi_bank", "program", written(program("Soft Pad", 8)));
  rezi::BankManager bank(2);
  bank.store(0, program("Soft Pad", 8));
  bank.store(1, program("Bass", 8));
  put("rezi_bank", "bank_image", written(bank));
  // save_bank writes to a path, so the file is made directly under g_root, outside the corpus
  // folders, then read back and deleted.
  const std::string path = g_root + "/.seed_bank.zwpb";
  if (rezi::ZwpbFileOp::save_bank(path.c_str(), bank) != 0) {
    std::fprintf(stderr, "zolt_make_fuzz_seeds: the bank file was not written\n");
    std::exit(1);
  }
  put("rezi_bank", "bank_file", read_file(path));
  ::unlink(path.c_str());
  rezi::MidiReceiverInterface client;
  rezi::MidiChannelState chn;
  chn.init(client, 3);
  chn.set_pitch_bend(0, 80);
  chn.set_program(5);
  put("rezi_bank", "channel_state", written(chn));
}

// The damage codes of the host state target: intact, cut short, bytes overwritten.
void au_state_seeds() {
  put("synquell_au_state", "intact", Bytes{0, 0, 0, 0});
  put("synquell_au_state", "cut", Bytes{1, 0, 0x10, 0});
  put("synquell_au_state", "overwritten", Bytes{2, 0, 0, 0x40, 0xFF, 0xFF, 0x7F, 0x80});
}

// A key file of the per-user key store, written by the store itself.
void key_seeds() {
  // mkdtemp overwrites the X characters in place, so this has to be a writable array; dir points
  // into it afterwards.
  char templ[] = "/tmp/zolt-seed-keys-XXXXXX";
  const char* dir = ::mkdtemp(templ);
  if (dir == nullptr) std::exit(1);
  ::setenv("XDG_CONFIG_HOME", dir, 1);
  // XDG_CONFIG_HOME is set before this first use of the store, so the keys land in the temporary
  // folder rather than in the user's own configuration.
  sys::RegistryKeyManager& mgr = sys::RegistryKeyManager::use_instance();
  mgr.set_key("fuzz", "window_pos", "120 80");
  mgr.set_key("fuzz", "skin", "1");
  mgr.set_key("fuzz", "last_bank", "/Library/Zolt Werks/Synquell/Factory.zwpb");
  FSRef folder;
  if (!mgr.get_parent_key_ref(folder, "fuzz")) std::exit(1);
  const std::string found = std::string(dir) + "/fuzz/" + sys::RegistryKeyManager::KEY_FILE_NAME;
  const Bytes keys = read_file(found);
  if (keys.empty()) {
    std::fprintf(stderr, "zolt_make_fuzz_seeds: no key file at %s\n", found.c_str());
    std::exit(1);
  }
  put("sys_mac_readers", "key_file", keys);
  std::system((std::string("rm -rf '") + dir + "'").c_str());
}

void file_ref_seeds() {
  zolt::sys::FileRefSPtr ref = zolt::sys::FileRefFactory::from_utf8_path("/tmp");
  if (!ref) std::exit(1);
  Bytes saved;
  ref->save(saved);
  put("zolt_file_ref", "saved_tmp", saved);
  put("zolt_file_ref", "url", std::string("file:///tmp/Zolt%20Werks/bank.zwpb"));
}

void text_seeds() {
  zolt::util::Date date;
  date.set(2026, 12, 19, 16, 38, 30.5);
  char txt[zolt::util::Date::TEXT_BUF_LEN];
  date.print(txt);
  put("zolt_text_readers", "date_text", std::string(txt));
  zolt::util::BinaryStreamOutput out;
  date.write(out);
  put("zolt_text_readers", "date_stream", out.use_bytes());
  zolt::sys::Guid guid;
  guid.generate();
  put("zolt_text_readers", "guid", guid.to_string(true, true));
  // Holds UTF-8 sequences of two bytes (C3 A9) and of three bytes (E2 99 AA, E2 80 94) among plain
  // ASCII.
  put("zolt_text_readers", "utf8", std::string("Caf\xC3\xA9 \xE2\x99\xAA Synquell\xE2\x80\x94pad, 12 voices."));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zolt_make_fuzz_seeds <fuzz folder>\n");
    return 2;
  }
  g_root = argv[1];
  // A failure that a seed function detects ends the program there with 1, leaving the seeds
  // already written in place.
  iff_seeds();
  bank_seeds();
  au_state_seeds();
  key_seeds();
  file_ref_seeds();
  text_seeds();
  return 0;
}
