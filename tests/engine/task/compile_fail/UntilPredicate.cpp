// Compiled with -fsyntax-only by tests/engine/task/CMakeLists.txt, once per FORM: form 0 holds
// every predicate Until takes and must compile; each other form must fail with its message.
#include <functional>
#include <memory>
#include <string>

#include "engine/task/Task.h"

namespace {

bool IsReady() { return true; }

engine::Task Wait(const bool* flag) {
  std::string kept(40, 'k');
#if FORM == 0
  co_await engine::Until([flag] { return *flag; });
  co_await engine::Until([flag, &kept] { return *flag && !kept.empty(); });
  co_await engine::Until(IsReady);
  auto named = [flag] { return *flag; };
  co_await engine::Until(named);
  engine::Until awaiter([] { return true; });
  co_await awaiter;
#elif FORM == 1
  co_await engine::Until([text = std::string(40, 'x')] { return text.empty(); });
#elif FORM == 2
  co_await engine::Until([p = std::make_shared<bool>(true)] { return *p; });
#elif FORM == 3
  auto named = [kept] { return kept.empty(); };
  co_await engine::Until(named);
#elif FORM == 4
  std::function<bool()> named = [flag] { return *flag; };
  co_await engine::Until(named);
#elif FORM == 5
  const bool *a = flag, *b = flag, *c = flag, *d = flag, *e = flag;
  co_await engine::Until([a, b, c, d, e] { return *a && *b && *c && *d && *e; });
#elif FORM == 6
  int calls = 0;
  co_await engine::Until([calls]() mutable { return ++calls > 2; });
#endif
  (void)flag;
}

}  // namespace

void Use() { (void)Wait(nullptr); }
