// Under the address sanitizer, the libraries that the graphics and sound drivers load at run time stay loaded until
// the end. Unloaded, a driver's own caches would vanish with them, and what those caches still hold would be reported
// as lost when the tests end, with no way to tell where it came from.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" int dlclose(void* /*library*/) noexcept { return 0; }
#endif
#endif
