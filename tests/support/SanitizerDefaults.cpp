// Defaults of the address sanitizer in our sanitized programs; the ASAN_OPTIONS environment
// variable still adds to and overrides them.
//
// intercept_tls_get_addr=0: the leak checker otherwise walks the dynamic thread-local blocks
// it recorded through __tls_get_addr, and with this glibc those records can point at blocks
// already given back; the checker's tracer then crashes at exit ("Tracer caught signal 11")
// and fails a run that leaked nothing, depending only on where memory happened to land.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
