// Address-sanitizer defaults for every fuzz target (options given in ASAN_OPTIONS
// still win): a 64 MB quarantine instead of 256 MB keeps a long campaign's memory
// bounded and low while still catching a use after free within the last many
// thousand inputs.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=64"; }
