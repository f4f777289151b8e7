// What a host or a test uses to answer the modal panels, alerts and popup menus of the Cocoa
// stand-in, and to see how they were run. Main thread only, like the panels.
#pragma once

#include "platform/cocoa/AppKit.h"
#include "platform/cocoa/NSMenu.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::cocoa {

struct PanelAnswer {
  // NSOKButton, NSCancelButton or any other code the panel should give.
  NSInteger result = NSOKButton;
  // The folder the user ended in; empty: the folder the panel opened in.
  std::string directory;
  // Open panel: the chosen paths (each must be one the panel would let the user choose).
  std::vector<std::string> paths;
  // Save panel: the name typed; empty: the preselected name.
  std::string typed_name;
  // Runs while the panel is up, before the answer is applied.
  std::function<void(NSSavePanel& panel)> on_run;
};

struct PanelRun {
  bool open_flag = false;
  std::string title;
  std::string directory;  // the folder it opened in
  std::string file;       // the name preselected
  bool delegate_flag = false;
  bool extension_hidden = false;
  bool allows_other_file_types = false;
  bool can_choose_files = false;
  bool can_choose_directories = false;
  bool allows_multiple_selection = false;
  bool answered_flag = false;  // false: no answer was queued
  NSInteger result = NSCancelButton;
};

struct AlertAnswer {
  // The title of the button pressed; empty: the Return key (the default button).
  std::string button;
  std::function<void()> on_run;
};

struct AlertRun {
  std::string title;
  std::string message;  // after formatting
  std::string default_button;
  std::string alternate_button;  // empty when there is none
  std::string other_button;
  bool answered_flag = false;
  NSInteger result = NSAlertDefaultReturn;
};

struct MenuAnswer {
  // The titles of the items to follow from the top menu through the sub-menus to the item
  // chosen; empty: the menu is dismissed. An item that is missing, disabled or holds a
  // sub-menu dismisses it too.
  std::vector<std::string> path;
  std::function<void(NSMenu& menu)> on_run;
};

// What a popup showed: one entry per item, sub-menus with their own.
struct MenuEntry {
  std::string title;
  bool separator = false;
  bool enabled = true;
  NSInteger state = NSOffState;
  NSInteger tag = 0;
  bool has_action = false;
  bool has_submenu = false;
  std::vector<MenuEntry> submenu;
};

struct MenuRun {
  std::string title;
  std::vector<MenuEntry> items;
  NSEventType event_type = 0;
  NSPoint location{0, 0};  // the event's, in window base coordinates
  NSUInteger modifier_flags = 0;
  NSInteger window_number = 0;
  bool view_flag = false;
  bool answered_flag = false;
  std::vector<std::string> chosen;  // empty: dismissed
  bool sent_flag = false;           // the chosen item's action was sent
};

void push_panel_answer(const PanelAnswer& answer);
void push_alert_answer(const AlertAnswer& answer);
void push_menu_answer(const MenuAnswer& answer);
// Forgets queued answers and recorded runs.
void clear_stand_in();
// The runs since the last call, oldest first.
std::vector<PanelRun> take_panel_runs();
std::vector<AlertRun> take_alert_runs();
std::vector<MenuRun> take_menu_runs();

// For the panels and alerts themselves.
bool pop_panel_answer(PanelAnswer& answer);
bool pop_alert_answer(AlertAnswer& answer);
bool pop_menu_answer(MenuAnswer& answer);
void record_panel_run(const PanelRun& run);
void record_alert_run(const AlertRun& run);
void record_menu_run(const MenuRun& run);

}  // namespace platform::cocoa
