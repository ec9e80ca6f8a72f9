// Preloaded into the sanitizer test runs only (the debug test preset): dlclose unloads
// nothing, so every library stays mapped until the leak check at exit. The graphics driver
// keeps its memory in its own globals; once SDL and EGL unload it, that memory looks leaked
// from an "unknown module" that no suppression can name.
extern "C" int dlclose(void*) { return 0; }
