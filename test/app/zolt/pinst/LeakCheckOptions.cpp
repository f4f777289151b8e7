// The leak checker of this compiler's sanitizer reads the dynamic TLS blocks it saw handed out
// by __tls_get_addr; with this C library it can record a block with a wrong range for the
// libraries that Mesa loads, and its tracer then faults at exit ("Tracer caught signal 11"),
// which fails a case that passed. The heap and every thread's stack and static TLS are still
// scanned.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
