#pragma once
// The bank-file dialogs that the preset sections of the editors share: the selector's filter, the
// folder the dialogs open in, loading a file into the slots and saving them, with their alerts.
// GUI thread only.

namespace sys {
class FileSelector;
}

namespace rezi {

class BankConverterInterface;
class BankManager;

// Told after a bank file was loaded.
class LoadBankSuccessListener {
public:
  virtual ~LoadBankSuccessListener() = default;
  virtual void notify_load_bank_success() = 0;
};

class PresetBankDialogs {
public:
  // One filter, the preset bank files, made active.
  static void set_bank_filter(sys::FileSelector& selector);
  // The default file name becomes dir, "/" and the file-name part of the current one.
  static void set_bank_dir(sys::FileSelector& selector, const char* dir_0);
  // The open panel, then the chosen file into the bank with strict counts. True when a bank was
  // read; a cancelled panel is false without a word, a file that does not read is false after
  // the error alert, the bank unchanged.
  static bool load_bank(sys::FileSelector& selector, BankManager& bank, BankConverterInterface* converter);
  // The save panel, the overwrite question for an existing file, then the bank file. True when
  // the file was written; an error is shown in an alert.
  static bool save_bank(sys::FileSelector& selector, const BankManager& bank);
};

}  // namespace rezi
