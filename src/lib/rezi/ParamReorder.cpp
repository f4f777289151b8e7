#include "rezi/ParamReorder.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cerrno>

#include "basic/ConfKeyContentMulti.h"
#include "basic/ConfKeyContentString.h"
#include "basic/ConfKeyData.h"
#include "basic/ConfKeyMulti.h"
#include "basic/fnc.h"
#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

const char ParamReorder::_REORDER_KEY_NAME_0[] = "parameter_reorder_map";

namespace {

constexpr int UNASSIGNED = -1;

// A base-10 integer at the start of the text (leading blanks and a sign allowed, trailing
// characters ignored); false when no digit was read or the value is out of int range.
bool read_leading_int(const std::string& text, long& val) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE) return false;
  val = v;
  return true;
}

}  // namespace

void ParamReorder::init(const DspInterface& dsp) {
  _dsp = &dsp;
  _nbr_param = dsp.get_nbr_param();
  if (_nbr_param < 0) _nbr_param = 0;
  reset();
}

void ParamReorder::reset() {
  _nat_2_wrap.resize(std::size_t(_nbr_param));
  _wrap_2_nat.resize(std::size_t(_nbr_param));
  for (int i = 0; i < _nbr_param; ++i) {
    _nat_2_wrap[std::size_t(i)] = i;
    _wrap_2_nat[std::size_t(i)] = i;
  }
}

int ParamReorder::map_wrap_2_nat(int index) const {
  return (index < 0 || index >= _nbr_param) ? index : _wrap_2_nat[std::size_t(index)];
}

int ParamReorder::map_nat_2_wrap(int index) const {
  return (index < 0 || index >= _nbr_param) ? index : _nat_2_wrap[std::size_t(index)];
}

void ParamReorder::encode_map_key_content(basic::ConfKeyContentMulti& content) const {
  content.clear();
  for (int i = 0; i < _nbr_param; ++i) {
    const int nat = _wrap_2_nat[std::size_t(i)];
    char txt[256];
    std::snprintf(txt, sizeof(txt), "%d_", nat);
    char* pos = txt;
    long rem = long(sizeof(txt));
    if (!basic::str_jump_to_end(pos, rem) && _dsp != nullptr) {
      _dsp->get_param_ref(nat).get_name(pos, rem);
    }
    content.push_back(basic::ConfKeyContentString(basic::ConfKeyInterface::mangle_name(txt)));
  }
}

int ParamReorder::save_settings(basic::ConfKeyMulti& root) {
  basic::ConfKeyContentMulti list;
  encode_map_key_content(list);
  root.add_unique(basic::ConfKeyData(_REORDER_KEY_NAME_0, list));
  return 0;
}

int ParamReorder::load_settings(const basic::ConfKeyMulti& root) {
  const long pos = root.find_index_data(_REORDER_KEY_NAME_0);
  if (pos < 0) return 0;
  const auto* key = dynamic_cast<const basic::ConfKeyData*>(&root.use_key(pos));
  if (key == nullptr) return 0;
  const auto* list = dynamic_cast<const basic::ConfKeyContentMulti*>(&key->use_content());
  if (list != nullptr) decode_map_key_content(*list);
  return 0;
}

void ParamReorder::decode_map_key_content(const basic::ConfKeyContentMulti& content) {
  std::vector<int> wrap_2_nat(std::size_t(_nbr_param), UNASSIGNED);
  std::vector<int> nat_2_wrap(std::size_t(_nbr_param), UNASSIGNED);
  const long nbr_entries = std::min<long>(_nbr_param, content.get_nbr_contents());
  for (long i = 0; i < nbr_entries; ++i) {
    const auto* str = dynamic_cast<const basic::ConfKeyContentString*>(&content.use_content(i));
    long v = 0;
    if (str == nullptr || !read_leading_int(str->get_text(), v)) continue;
    if (v < 0 || v >= _nbr_param || nat_2_wrap[std::size_t(v)] != UNASSIGNED) continue;
    wrap_2_nat[std::size_t(i)] = int(v);
    nat_2_wrap[std::size_t(v)] = int(i);
  }
  complete_and_commit_new_map(wrap_2_nat, nat_2_wrap);
}

void ParamReorder::complete_and_commit_new_map(std::vector<int>& wrap_2_nat, std::vector<int>& nat_2_wrap) {
  const int n = _nbr_param;
  // First the identity wherever both ends are free.
  for (int i = 0; i < n; ++i) {
    if (wrap_2_nat[std::size_t(i)] == UNASSIGNED && nat_2_wrap[std::size_t(i)] == UNASSIGNED) {
      wrap_2_nat[std::size_t(i)] = i;
      nat_2_wrap[std::size_t(i)] = i;
    }
  }
  // Then the remaining positions take the remaining natural indices in order.
  int a = 0;
  for (int j = 0; j < n; ++j) {
    if (wrap_2_nat[std::size_t(j)] != UNASSIGNED) continue;
    while (a < n && nat_2_wrap[std::size_t(a)] != UNASSIGNED) ++a;
    if (a >= n) break;
    wrap_2_nat[std::size_t(j)] = a;
    nat_2_wrap[std::size_t(a)] = j;
    ++a;
  }
  _wrap_2_nat.swap(wrap_2_nat);
  _nat_2_wrap.swap(nat_2_wrap);
}

}  // namespace rezi
