// Leaks on purpose: the sanitizer test run must fail on it, or the leak check is off.
#include <cstdio>

int main() {
  int* lost = new int[16];
  std::printf("%p\n", static_cast<void*>(lost));
  lost = nullptr;
  return 0;
}
