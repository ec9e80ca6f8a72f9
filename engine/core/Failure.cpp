#include "engine/core/Failure.h"

#include "engine/core/Log.h"

namespace engine {

std::string Failure::Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown failure";
  }
}

void Failure::Report(std::string_view who, const std::exception_ptr& error) noexcept {
  try {
    std::string line(who);
    line += ": ";
    line += Describe(error);
    Log::Error(line);
  } catch (...) {
    // Out of memory while reporting: nothing better can be done than to go on.
  }
}

}  // namespace engine
