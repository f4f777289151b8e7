// Inside class FourbrineGui (no include guard): the sections the window owns by value, declared
// in construction order. register_sections (FourbrineGuiSections.cpp) puts each into its slot
// of the build order; a slot without section stays empty and is skipped.
  GuiTempo _gui_tempo;
  GuiPresets _gui_presets;
  GuiInfo _gui_info;
  GuiEdit _gui_edit;
  GuiLfo _gui_lfo;
  GuiMod _gui_mod;
  GuiEffect _gui_effect;
  GuiOscilloMgr _oscillo_mgr;
