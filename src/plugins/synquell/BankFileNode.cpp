/*
 * Builds a tree of folders, bank files and presets for browsing, and a second kind of tree that
 * groups names by their leading words. Constructing a folder node scans the disk recursively, but
 * bank files are only listed by extension; their content is loaded when is_valid_bank first asks
 * for it. Until then a bank holds placeholder data. Author and notes come from the preset block
 * inside each program.
 */
#include "BankFileNode.h"

#include "basic/fnc.h"
#include "rezi/BankManager.h"
#include "rezi/BigEndian.h"
#include "rezi/MPCMidiSrcType.h"
#include "rezi/ZwpbFileOp.h"
#include "zolt/sys/DirectoryLister.h"
#include "zolt/util/FileDescriptor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>

const char BankFileNode::_bank_ext_0[] = "fbt";
const char BankFileNode::_invalid_preset_0[] = "*** Not a valid preset ***";
const char BankFileNode::_invalid_bank_0[] = " *** Not a valid bank ***";

// Children receive this node's address while it is still being constructed, so a node must not be
// moved or copied once it has children.
BankFileNode::BankFileNode(bool expert, Type type, BankFileNode* parent_ptr, const std::string& name,
                           const std::string& author, int preset_index)
    : _expert_flag(expert),
      _type(type),
      _parent_ptr(parent_ptr),
      _name(name),
      _author(author),
      _preset_index(preset_index),
      _data_cached_flag(type == Type_PRESET) {
  switch (type) {
    case Type_BANK:
      _disp._text = keep_filename_only(name);
      _disp._color = BankFileNode_color_bank;
      _disp._expanded = false;
      build_dummy_bank();
      break;
    case Type_PRESET:
      _disp._text = name;
      _disp._color = BankFileNode_color_preset;
      _significant_flag = true;
      break;
    case Type_DIR:
    default:
      _disp._text = remove_path(name);
      _disp._color = BankFileNode_color_dir;
      _disp._expanded = true;
      scan_dir();
      break;
  }
}

void BankFileNode::scan_dir() {
  // No root folder set: nothing to list (never the file system's root). A folder that does not
  // exist (no factory content installed yet) lists as an empty one.
  std::error_code ec;
  // The error_code overload makes an unreadable path return false instead of throwing.
  if (_name.empty() || !std::filesystem::is_directory(_name, ec)) {
    return;
  }
  const zolt::sys::DirectoryLister lister(_name + "/");
  for (const zolt::util::FileDescriptor& entry : lister.get_filelist()) {
    check_and_add_file(entry);
  }
}

void BankFileNode::check_and_add_file(const zolt::util::FileDescriptor& entry) {
  const std::string path = _name + "/" + entry.get_name();
  if (entry.is_directory()) {
    auto child = std::make_shared<BankFileNode>(_expert_flag, Type_DIR, this, path, "", 0);
    // The child has already scanned its whole subtree in its constructor, so folders without any
    // bank at any depth are left out here.
    if (child->has_significant_content()) {
      _child_list.push_back(child);
      _significant_flag = true;
    }
  } else if (check_filename(entry.get_name(), _bank_ext_0) == 0) {
    _child_list.push_back(std::make_shared<BankFileNode>(_expert_flag, Type_BANK, this, path, "", 0));
    _significant_flag = true;
  }
}

// Stands in until the file is read. In expert mode the bank shows one entry, whose index -1 marks
// it as no real preset.
void BankFileNode::build_dummy_bank() {
  _child_list.clear();
  if (_expert_flag) {
    _child_list.push_back(std::make_shared<BankFileNode>(_expert_flag, Type_PRESET, this, _invalid_preset_0, "", -1));
  }
  _significant_flag = true;
  _data_cached_flag = false;
}

void BankFileNode::scan_bank() {
  rezi::BankManager bank(0);
  if (rezi::ZwpbFileOp::load_bank(_name.c_str(), bank, &_converter, false) != 0) {
    // The placeholder child stays and _data_cached_flag remains false, so a later is_valid_bank
    // call tries the file again.
    _preset_index = -1;
    _disp._text = keep_filename_only(_name) + _invalid_bank_0;
    return;
  }
  scan_bank(bank);
  _preset_index = 0;
}

void BankFileNode::scan_bank(const rezi::BankManager& bank) {
  _child_list.clear();
  for (int i = 0; i < bank.get_nbr_prog(); ++i) {
    const rezi::ProgramSlot& prog = bank[i];
    std::string author;
    std::string notes;
    get_prog_info(prog, author, notes);
    // The first program speaks for the whole bank.
    if (i == 0) {
      _author = author;
      _notes = notes;
    }
    if (_expert_flag) {
      auto child = std::make_shared<BankFileNode>(_expert_flag, Type_PRESET, this, prog.get_name(), author, i);
      child->set_notes(notes.c_str());
      _child_list.push_back(child);
    }
    _significant_flag = true;
  }
  _data_cached_flag = true;
}

void BankFileNode::get_prog_info(const rezi::ProgramSlot& prog, std::string& author, std::string& notes) {
  const long len = prog.get_extra_byte_size();
  const basic::IffChunk first(prog.use_extra_byte_buf(), len);
  if (_reader.parse_chunk(&first, len) != 0) {
    // Drops what a failed parse may have left, so the texts below do not come from a half-read
    // block.
    _reader.clear();
  }
  if (const std::uint8_t* p = _reader.use_author_name()) {
    // An author without its NUL ends with its chunk.
    const long size = std::min<long>(_reader.get_author_name_size(), PresetChunk::AUTHOR_LEN);
    author.assign(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), std::size_t(size)));
  } else {
    author = "<Unknown>";
  }
  const std::uint8_t* mmst = _reader.use_midi_mod_set();
  if (mmst == nullptr) {
    notes = "<None>";
    _reader.clear();
    return;
  }
  // The stored count is not relied on: a count of 500 with room for 20 entries reads at most 20. A
  // negative count skips the loop and leaves the notes empty.
  const long nbr = std::min<long>({long(rezi::be::read_s32(mmst)), _reader.get_midi_mod_room(), PresetChunk::NBR_PARAM});
  std::set<int> src_set;
  for (long i = 0; i < nbr; ++i) {
    // Entries follow the 4-byte count, with the source in their third byte. It is signed, so 0xFF
    // becomes -1, which matches nothing in the list below.
    int src = std::int8_t(mmst[4 + i * PresetChunk::MIDI_MOD_SIZE + 2]);
    // Sources 1 and 2 are shown as 0; the priority list has neither.
    if (src == 1 || src == 2) {
      src = 0;
    }
    src_set.insert(src);
  }
  // Order decides which names are kept when there are more than NOTES_TB_N: sources 0, 7 and 6
  // come out as 6, 7, 0. Names are looked up with values from this list, never with a number from
  // the file, so an unknown source cannot index outside the table.
  static const int priority_arr[] = {6, 3, 4, 8, 7, 5, 18, 15, 19, 9, 10, 11, 12, 13, 14, 16, 17, 0};
  notes.clear();
  int nbr_names = 0;
  for (const int src : priority_arr) {
    if (nbr_names >= NOTES_TB_N) {
      break;
    }
    if (src_set.count(src) != 0) {
      if (nbr_names > 0) {
        notes += "\n";
      }
      notes += rezi::MPCMidiSrcType::_short_name_0_arr[src];
      ++nbr_names;
    }
  }
  _reader.clear();
}

// Loads the bank on demand; the outcome is kept in the sign of _preset_index.
bool BankFileNode::is_valid_bank() {
  if (!_data_cached_flag) {
    scan_bank();
  }
  return _preset_index >= 0;
}

std::string BankFileNode::remove_path(const std::string& path) {
  const std::size_t pos = path.rfind('/');
  return (pos == std::string::npos) ? path : path.substr(pos + 1);
}

std::string BankFileNode::keep_filename_only(const std::string& path) {
  // The path goes first, so a dot in a folder name is not taken for the extension. Only the last
  // dot counts: "a.b/My.Bank.fbt" gives "My.Bank".
  const std::string name = remove_path(path);
  const std::size_t pos = name.rfind('.');
  return (pos == std::string::npos) ? name : name.substr(0, pos);
}

std::string BankFileNode::keep_extension_only(const std::string& name) {
  const std::size_t pos = name.rfind('.');
  return (pos == std::string::npos) ? std::string() : name.substr(pos + 1);
}

int BankFileNode::check_filename(const std::string& name, const std::string& ext) {
  try {
    // strcmp_ci is true on equality, so the result is 0 for a match, whatever the case, and -1
    // otherwise.
    return basic::strcmp_ci(keep_extension_only(name).c_str(), ext.c_str()) ? 0 : -1;
  } catch (...) {
    return -2;
  }
}

int BankFileTree::rescan() {
  try {
    // The new tree is complete before it is assigned; if building it throws, the previous root
    // stays in place.
    _root = std::make_shared<BankFileNode>(_expert_flag, BankFileNode::Type_DIR, nullptr, _root_path, "", 0);
  } catch (...) {
    return -1;
  }
  return 0;
}

namespace {

bool is_space(const std::string& s, std::size_t pos) {
  return pos < s.size() && std::strchr(" \t\n\v\f\r", s[pos]) != nullptr;
}

std::string trim(const std::string& s) {
  const char* const set = " \n\t\b\v";
  const std::size_t beg = s.find_first_not_of(set);
  if (beg == std::string::npos) {
    return std::string();
  }
  return s.substr(beg, s.find_last_not_of(set) - beg + 1);
}

}  // namespace

// Returns 2 when the shorter name is made of the whole leading words of the other ("Pad" and "Pad
// 2"), 1 when both only start with the same words, 0 otherwise. Case is ignored, and common is
// spelled as in a.
int NameTreeMakerNode::compare_names(const std::string& a, const std::string& b, std::string& common) {
  common.clear();
  const std::size_t n = std::min(a.size(), b.size());
  if (n == 0) {
    return 0;
  }
  std::size_t m = 0;
  while (m < n && std::tolower(static_cast<unsigned char>(a[m])) == std::tolower(static_cast<unsigned char>(b[m]))) {
    ++m;
  }
  common = a.substr(0, m);
  if (m == 0) {
    return 0;
  }
  if (m == n && (n == a.size() || is_space(a, n)) && (n == b.size() || is_space(b, n))) {
    return 2;
  }
  // Steps back to the last position where both names have a space: "Bass Deep" and "Bass Dark"
  // agree on "Bass D" but share "Bass". "Bass" and "Bassoon" find no such place and stay apart.
  for (std::size_t p = m; p >= 1; --p) {
    if (is_space(a, p) && is_space(b, p)) {
      common = a.substr(0, p);
      return 1;
    }
  }
  common.clear();
  return 0;
}

void NameTreeMakerNode::insert_elt(const std::string& name, long index) {
  int r = 0;
  std::string common;
  std::size_t k = 0;
  // An empty name is never compared; it becomes a leaf of its own. Otherwise the first child that
  // shares words wins, and k keeps its place.
  if (!name.empty()) {
    for (; k < _child_list.size(); ++k) {
      if (_child_list[k]->get_name().empty()) {
        continue;
      }
      r = compare_names(name, _child_list[k]->get_name(), common);
      if (r != 0) {
        break;
      }
    }
  }
  if (r == 0) {
    auto leaf = std::make_shared<NameTreeMakerNode>();
    leaf->set_attrib(name, index);
    _child_list.push_back(leaf);
    return;
  }
  const std::string rest = trim(name.substr(common.size()));
  NodeSPtr child = _child_list[k];
  // The group's words are already taken off, so only the rest goes down: "Bass Dark" enters the
  // group "Bass" as "Dark".
  if (child->is_dir() && r == 2) {
    child->insert_elt(rest, index);
    return;
  }
  // The child and the new name move under a new group that takes the child's place in the list.
  // With "Bass Deep" present, adding "Bass Dark" gives "Bass" holding "Deep" and "Dark".
  auto group = std::make_shared<NameTreeMakerNode>();
  group->set_attrib(common, -1);
  // The common part has the same length in both names, even if their case differs, so its size
  // also cuts the child's name correctly.
  child->_name = trim(child->_name.substr(common.size()));
  group->_child_list.push_back(child);
  auto leaf = std::make_shared<NameTreeMakerNode>();
  leaf->set_attrib(rest, index);
  group->_child_list.push_back(leaf);
  _child_list[k] = group;
}
