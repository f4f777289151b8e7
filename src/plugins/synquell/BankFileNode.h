#pragma once
// The model of the preset browser's tree: folders below a root folder, the bank files in them
// and, in expert mode, the programs of each bank. Folders are listed at construction; a bank
// file is opened only when its programs are first asked for.
//
// Each node keeps what its line in the tree view shows (text, colour, folding); the editor's
// tree view mirrors it.

#include "BankConverter.h"
#include "PresetChunk.h"

#include <memory>
#include <string>
#include <vector>

namespace rezi {
class BankManager;
class ProgramSlot;
}  // namespace rezi
namespace zolt::util {
class FileDescriptor;
}

class BankFileNode {
public:
  enum Type { Type_DIR = 0, Type_BANK = 1, Type_PRESET = 2 };

  static constexpr unsigned long BankFileNode_color_dir = 0x3E3E3E;
  static constexpr unsigned long BankFileNode_color_bank = 0x000000;
  static constexpr unsigned long BankFileNode_color_preset = 0x7E7E7E;
  static const char _bank_ext_0[];
  static const char _invalid_preset_0[];
  static const char _invalid_bank_0[];
  static constexpr int NOTES_TB_N = 5;

  class Display {
  public:
    std::string _text;
    unsigned long _color = 0;
    bool _expanded = false;
    bool _selected = false;
  };

  typedef std::shared_ptr<BankFileNode> NodeSPtr;
  typedef std::vector<NodeSPtr> NodeList;

  BankFileNode(bool expert, Type type, BankFileNode* parent_ptr, const std::string& name, const std::string& author,
               int preset_index);
  BankFileNode(const BankFileNode&) = delete;
  BankFileNode& operator=(const BankFileNode&) = delete;
  virtual ~BankFileNode() = default;

  bool is_dir() const { return _type == Type_DIR; }
  bool is_bank() const { return _type == Type_BANK; }
  bool is_preset() const { return _type == Type_PRESET; }
  const std::string& get_name() const { return _name; }
  const std::string& get_author() const { return _author; }
  const std::string& get_notes() const { return _notes; }
  int get_preset_index() const { return _preset_index; }
  bool has_significant_content() const { return _significant_flag; }
  bool is_data_cached() const { return _data_cached_flag; }
  NodeList& use_child_list() { return _child_list; }
  const NodeList& use_child_list() const { return _child_list; }
  BankFileNode* use_parent() const { return _parent_ptr; }
  Display& use_disp_node() { return _disp; }
  const Display& use_disp_node() const { return _disp; }
  void set_notes(const char* notes_0) { _notes = (notes_0 != nullptr) ? notes_0 : ""; }

  void scan_dir();
  void check_and_add_file(const zolt::util::FileDescriptor& entry);
  void build_dummy_bank();
  void scan_bank();
  void scan_bank(const rezi::BankManager& bank);
  void get_prog_info(const rezi::ProgramSlot& prog, std::string& author, std::string& notes);
  bool is_valid_bank();

  static std::string remove_path(const std::string& path);
  static std::string keep_filename_only(const std::string& path);
  static std::string keep_extension_only(const std::string& name);
  static int check_filename(const std::string& name, const std::string& ext);

private:
  bool _expert_flag;
  Type _type;
  BankFileNode* _parent_ptr;
  std::string _name;
  std::string _author;
  std::string _notes;
  NodeList _child_list;
  PresetChunkPreformated _reader;
  BankConverter _converter;
  int _preset_index;
  bool _significant_flag = false;
  bool _data_cached_flag;
  Display _disp;
};

class BankFileTree {
public:
  virtual ~BankFileTree() = default;

  void set_ui_level_expert(bool expert) { _expert_flag = expert; }
  BankFileNode* use_root() const { return _root.get(); }
  // 0, or -1 when building the new tree threw (the previous tree stays).
  int rescan();
  int set_root_and_rescan(const std::string& path) {
    _root_path = path;
    return rescan();
  }

private:
  std::string _root_path;
  BankFileNode::NodeSPtr _root;
  bool _expert_flag = false;
};

// Groups names by their shared leading words into a tree (the MIDI section's parameter list).
class NameTreeMakerNode {
public:
  typedef std::shared_ptr<NameTreeMakerNode> NodeSPtr;

  virtual ~NameTreeMakerNode() = default;

  void set_attrib(const std::string& name, long index) {
    _name = name;
    _index = index;
  }
  const std::string& get_name() const { return _name; }
  long get_index() const { return _index; }
  bool is_dir() const { return _index < 0; }
  std::vector<NodeSPtr>& use_child_list() { return _child_list; }
  const std::vector<NodeSPtr>& use_child_list() const { return _child_list; }

  // 0 nothing shared, 1 leading whole words shared, 2 one is the other or its leading words.
  static int compare_names(const std::string& a, const std::string& b, std::string& common);
  void insert_elt(const std::string& name, long index);

private:
  std::string _name;
  long _index = -1;
  std::vector<NodeSPtr> _child_list;
};
