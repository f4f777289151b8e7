function lib_answer() { return 42; }
var lib_loaded = true;
