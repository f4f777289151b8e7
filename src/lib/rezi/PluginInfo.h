/*
 * Holds a read-only record of product constants for the whole process. The private constructor
 * copies a Values of plain literals into the static _info, and use_instance() hands that out by
 * const reference. A new field needs an entry in Values, in the constructor's list, among the
 * members and among the accessors. Because _info is built by a constructor at load time, static
 * objects in other source files cannot count on it being ready in their own constructors.
 */
#pragma once

#include <cstdint>
#include <string>

namespace rezi {

// The identity of the product: one record per deliverable, built when the bundle is loaded
// from the values of the product's descriptor (rezi/ProductDescriptor.h).
class PluginInfo {
public:
  // The record's values as a product writes them, in the record's order.
  struct Values {
    int64_t company_fcc_id = 0;
    int64_t company_fcc_id_rtas = 0;
    // The text defaults are "" and not null because each pointer initialises a std::string, which
    // must not be given null.
    const char* company_name = "";
    const char* rtas_company_name = "";
    int64_t plugin_fcc_id = 0;
    const char* plugin_path = "";
    const char* plugin_path_suffix_win_vst = "";
    const char* plugin_path_suffix_win_wa2 = "";
    const char* plugin_name = "";
    int32_t plugin_type = 0;
    int64_t version_au = 0;
    int64_t version_int = 0;
    float version_float = 0;
    bool is_au_automation_old = false;
    bool is_preset_shared = false;
    bool is_nrpn_erroneous = false;
  };

  virtual ~PluginInfo() = default;

  static const PluginInfo& use_instance() { return _info; }

  // A four-character code packed big-endian into the low 32 bits.
  static constexpr int64_t make_fcc(const char (&c)[5]) {
    // The cast to uint8_t keeps a character of 0x80 or more from sign-extending over the others.
    // "abcd" gives 0x61626364; the fifth array element is the literal's terminator and is left
    // out.
    return (int64_t(uint8_t(c[0])) << 24) | (int64_t(uint8_t(c[1])) << 16) | (int64_t(uint8_t(c[2])) << 8) |
           int64_t(uint8_t(c[3]));
  }

  int64_t company_fcc_id() const { return _company_fcc_id; }
  int64_t company_fcc_id_rtas() const { return _company_fcc_id_rtas; }
  const std::string& company_name() const { return _company_name; }
  const std::string& rtas_company_name() const { return _rtas_company_name; }
  int64_t plugin_fcc_id() const { return _plugin_fcc_id; }
  const std::string& plugin_path() const { return _plugin_path; }
  const std::string& plugin_path_suffix_win_vst() const { return _plugin_path_suffix_win_vst; }
  const std::string& plugin_path_suffix_win_wa2() const { return _plugin_path_suffix_win_wa2; }
  const std::string& plugin_name() const { return _plugin_name; }
  int32_t plugin_type() const { return _plugin_type; }
  int64_t version_au() const { return _version_au; }
  int64_t version_int() const { return _version_int; }
  float version_float() const { return _version_float; }
  bool is_au_automation_old() const { return _is_au_automation_old; }
  bool is_preset_shared() const { return _is_preset_shared; }
  bool is_nrpn_erroneous() const { return _is_nrpn_erroneous; }

private:
  // Private: outside code can copy the record but cannot build one from other values.
  explicit PluginInfo(const Values& v);

  int64_t _company_fcc_id = 0;
  int64_t _company_fcc_id_rtas = 0;
  std::string _company_name;
  std::string _rtas_company_name;
  int64_t _plugin_fcc_id = 0;
  std::string _plugin_path;
  std::string _plugin_path_suffix_win_vst;
  std::string _plugin_path_suffix_win_wa2;
  std::string _plugin_name;
  int32_t _plugin_type = 0;
  int64_t _version_au = 0;
  int64_t _version_int = 0;
  float _version_float = 0;
  bool _is_au_automation_old = false;
  bool _is_preset_shared = false;
  bool _is_nrpn_erroneous = false;

  static PluginInfo _info;
};

}  // namespace rezi
