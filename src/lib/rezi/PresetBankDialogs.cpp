/*
 * Runs the open and save panels for preset bank files and hands the chosen path to ZwpbFileOp.
 * Both directions have the same shape: title, panel, file operation, then one alert built by
 * show_file_error when the returned code is not 0. All state sits in the caller's FileSelector,
 * which should get its filter and folder before a panel is opened.
 */
#include "rezi/PresetBankDialogs.h"

#include <string>

#include "rezi/BankManager.h"
#include "rezi/SetupMLEntries.h"
#include "rezi/ZwpbFileOp.h"
#include "sys/sys_cocoa/FileSelector.h"
#include "sys/sys_cocoa/SimpleMessageBox.h"
#include "sys/sys_mac/FileOp.h"

namespace rezi {

namespace {

// file follows what_0 directly, so what_0 has to bring its own line break at the end.
void show_file_error(const char* what_0, const std::string& file, int code) {
  // The file name is text of the message, never part of a format.
  sys::SimpleMessageBox().ask("Error", what_0 + file + setup_error_code_text(code), sys::SimpleMessageBox::Type_OK, 0);
}

}  // namespace

void PresetBankDialogs::set_bank_filter(sys::FileSelector& selector) {
  const std::string ext = ZwpbFileHeader::FILE_EXT;
  sys::FileSelector::FilterList filters;
  filters.emplace_back("Zolt Werks plug-in preset bank (*." + ext + ")", "*." + ext);
  selector.set_filter_list(filters);
  selector.set_active_filter(0);
}

void PresetBankDialogs::set_bank_dir(sys::FileSelector& selector, const char* dir_0) {
  // The name part is taken before set_filename replaces the path: "/a/x" with dir "/b" becomes
  // "/b/x", and a null dir gives "/x".
  const std::string name = sys::FileOp::extract_filename(selector.get_filename());
  selector.set_filename(std::string(dir_0 != nullptr ? dir_0 : "") + "/" + name);
}

bool PresetBankDialogs::load_bank(sys::FileSelector& selector, BankManager& bank, BankConverterInterface* converter) {
  selector.set_title("Load preset bank");
  if (selector.select_file_for_opening() != 0) return false;
  const std::string file = selector.get_filename();
  const int code = ZwpbFileOp::load_bank(file.c_str(), bank, converter, true);
  if (code != 0) {
    show_file_error("Can't load bank file\n", file, code);
    return false;
  }
  return true;
}

bool PresetBankDialogs::save_bank(sys::FileSelector& selector, const BankManager& bank) {
  selector.set_title("Save preset bank");
  if (selector.select_file_for_saving() != 0) return false;
  const std::string file = selector.get_filename();
  // The question comes up only for an existing file, and any answer other than 0 returns before
  // the file is touched.
  if (sys::FileOp::is_existing(file) &&
      sys::SimpleMessageBox().ask("Conflict", file + "\nalready exists. Overwrite ?",
                                  sys::SimpleMessageBox::Type_OK_CANCEL, 1) != 0) {
    return false;
  }
  const int code = ZwpbFileOp::save_bank(file.c_str(), bank);
  if (code != 0) {
    show_file_error("Can't save bank file\n", file, code);
    return false;
  }
  return true;
}

}  // namespace rezi
