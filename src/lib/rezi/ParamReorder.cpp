/*
 * Translates parameter indices between host and DSP order, and stores that order in the settings.
 * Changes take one path: a complete new map is built, either as the identity or from a decoded
 * list with its gaps filled, and publish swaps it in. Lookups hold a Reading while they use a map,
 * which keeps replaced maps alive until none is in progress.
 */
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

// Marks a free slot while a map is being built; it can't clash with an index, as those start at 0.
constexpr int UNASSIGNED = -1;

// A base-10 integer at the start of the text (leading blanks and a sign allowed, trailing
// characters ignored); false when no digit was read or the value is out of int range.
bool read_leading_int(const std::string& text, long& val) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so a stale ERANGE would reject
  // a good number.
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE) return false;
  val = v;
  return true;
}

}  // namespace

// The reader count and the map pointer use sequentially consistent order: a lookup counts
// itself before it loads the pointer, and the main thread replaces the pointer before it reads
// the count, so a count of 0 seen after a replacement means no lookup still holds an older map.
ParamReorder::Reading::Reading(const ParamReorder& reorder) : _reorder(reorder) {
  _reorder._nbr_readers.fetch_add(1);
  _map_ptr = _reorder._map_ptr.load();
}

ParamReorder::Reading::~Reading() { _reorder._nbr_readers.fetch_sub(1); }

// Publishes an empty map, so a lookup made before init finds a valid pointer and passes its index
// through.
ParamReorder::ParamReorder() { identity(0); }

ParamReorder::~ParamReorder() = default;

void ParamReorder::init(const DspInterface& dsp) {
  // Kept by pointer and used again when saving, so the DSP object must still exist then.
  _dsp = &dsp;
  identity(std::max(dsp.get_nbr_param(), 0));
}

void ParamReorder::reset() { identity(_nbr_param); }

void ParamReorder::identity(int nbr_param) {
  auto map = std::make_unique<Map>();
  map->nbr_param = nbr_param;
  map->nat_2_wrap.resize(std::size_t(nbr_param));
  map->wrap_2_nat.resize(std::size_t(nbr_param));
  for (int i = 0; i < nbr_param; ++i) {
    map->nat_2_wrap[std::size_t(i)] = i;
    map->wrap_2_nat[std::size_t(i)] = i;
  }
  publish(std::move(map));
}

void ParamReorder::publish(std::unique_ptr<Map> map) {
  _nbr_param = map->nbr_param;
  // The replaced map is kept, not freed, because a lookup on another thread may still be reading
  // it.
  if (_cur_map_uptr != nullptr) _old_map_arr.push_back(std::move(_cur_map_uptr));
  _cur_map_uptr = std::move(map);
  _map_ptr.store(_cur_map_uptr.get());
  // Must follow the store above: only then does a reader count of 0 prove the replaced maps
  // unused. If a lookup is in progress, they wait for a later call.
  release_old_maps();
}

void ParamReorder::release_old_maps() {
  if (!_old_map_arr.empty() && _nbr_readers.load() == 0) _old_map_arr.clear();
}

int ParamReorder::map_through(const std::vector<int>& map, int nbr_param, int index) {
  return (index < 0 || index >= nbr_param) ? index : map[std::size_t(index)];
}

int ParamReorder::map_wrap_2_nat(int index) const {
  // One Reading serves both the table and its count, so the two belong to the same map even if a
  // new one is published meanwhile.
  const Reading r(*this);
  return map_through(r.use_map().wrap_2_nat, r.use_map().nbr_param, index);
}

int ParamReorder::map_nat_2_wrap(int index) const {
  const Reading r(*this);
  return map_through(r.use_map().nat_2_wrap, r.use_map().nbr_param, index);
}

int ParamReorder::get_nbr_param() const {
  const Reading r(*this);
  return r.use_map().nbr_param;
}

void ParamReorder::encode_map_key_content(basic::ConfKeyContentMulti& content) const {
  content.clear();
  // Needs no Reading: this runs on the main thread, the only one that replaces the current map.
  const Map& map = *_cur_map_uptr;
  for (int i = 0; i < map.nbr_param; ++i) {
    const int nat = map.wrap_2_nat[std::size_t(i)];
    char txt[256];
    // Natural index 3 gives "3_" followed by the name. Decoding reads only the leading number, so
    // a renamed parameter keeps its place.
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
  // A missing key, or one of another type, leaves the current map in force instead of going back
  // to the identity.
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
  // Surplus entries are ignored; positions without an entry stay unassigned and are filled in
  // later.
  const long nbr_entries = std::min<long>(_nbr_param, content.get_nbr_contents());
  for (long i = 0; i < nbr_entries; ++i) {
    const auto* str = dynamic_cast<const basic::ConfKeyContentString*>(&content.use_content(i));
    long v = 0;
    if (str == nullptr || !read_leading_int(str->get_text(), v)) continue;
    // The range test must come first, as v indexes the table. When a natural index is repeated,
    // its first position wins and the later one stays free.
    if (v < 0 || v >= _nbr_param || nat_2_wrap[std::size_t(v)] != UNASSIGNED) continue;
    wrap_2_nat[std::size_t(i)] = int(v);
    nat_2_wrap[std::size_t(v)] = int(i);
  }
  complete_and_commit_new_map(wrap_2_nat, nat_2_wrap);
}

// Turns a partial assignment into a full permutation and publishes it. Both vectors need
// _nbr_param elements and must agree with each other; they are left empty. With four parameters
// and only position 0 set, to natural index 2, the first pass gives 1 and 3 to themselves, and the
// second gives position 2 the leftover 0: {2, 1, 0, 3}.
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
  auto map = std::make_unique<Map>();
  map->nbr_param = n;
  map->wrap_2_nat.swap(wrap_2_nat);
  map->nat_2_wrap.swap(nat_2_wrap);
  publish(std::move(map));
}

}  // namespace rezi
