// A small bundle for the bundle and resource tests: one exported entry point.
extern "C" __attribute__((visibility("default"))) int zolt_rsrc_test_entry() { return 42; }

// Not exported.
extern "C" int zolt_rsrc_test_hidden() { return 7; }
