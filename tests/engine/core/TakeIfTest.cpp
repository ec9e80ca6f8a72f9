/*
 * Checks that TakeIf moves matching elements to the end of another vector and keeps the order on
 * both sides. Each case starts from fresh vectors, with the target already holding one element
 * that must stay in front. The element type loses its value on self-assignment, so a needless move
 * of an element onto itself shows up in the joined text.
 */
#include "engine/core/TakeIf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Empties itself when move-assigned from itself, as libc++'s std::function does: an element
// that stays in place must keep its value.
struct Fragile {
  std::string value;
  explicit Fragile(std::string v) : value(std::move(v)) {}
  // Declaring the moves removes the copies, so TakeIf has to work with move-only elements.
  Fragile(Fragile&&) = default;
  Fragile& operator=(Fragile&& other) {
    if (&other == this)
      value.clear();
    else
      value = std::move(other.value);
    return *this;
  }
};

std::vector<Fragile> Make(std::initializer_list<const char*> values) {
  std::vector<Fragile> out;
  for (const char* v : values) out.emplace_back(v);
  return out;
}

std::string Join(const std::vector<Fragile>& items) {
  std::string out;
  // The comma follows even an empty value, so a, b, c with b wiped reads "a,,c," and differs from
  // the expected text.
  for (const Fragile& f : items) out += f.value + ",";
  return out;
}

TEST(TakeIfTest, MovesTheTakenOutInOrderAndKeepsTheRestInTheirs) {
  struct Case {
    const char* taken;  ///< the values taken, each one letter
    const char* kept;
    const char* moved;
  };
  // Covers taking none, all, every other one, only the first and only the last.
  const Case cases[] = {
      {"", "a,b,c,d,", ""},  {"abcd", "", "a,b,c,d,"}, {"bd", "a,c,", "b,d,"},
      {"a", "b,c,d,", "a,"}, {"d", "a,b,c,", "d,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    std::vector<Fragile> from = Make({"a", "b", "c", "d"});
    std::vector<Fragile> to = Make({"z"});
    const std::string taken = c.taken;
    engine::TakeIf(from, to, [&](const Fragile& f) { return taken.find(f.value) != std::string::npos; });
    EXPECT_EQ(Join(from), c.kept);
    EXPECT_EQ(Join(to), std::string("z,") + c.moved);
  }
}

}  // namespace
