// Preloaded into the sanitizer test runs only: dlclose unloads nothing, so the graphics driver stays mapped
// until the leak check and its memory does not look leaked from an "unknown module" (tests/README.md).
extern "C" int dlclose(void*) { return 0; }
