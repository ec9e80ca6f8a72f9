/*
 * Demangles a type's name through the C++ ABI, falling back to the raw name on failure.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeName(const std::type_info& type, bool stripNamespace) {
  int status = 0;
  // The ABI call allocates with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  if (stripNamespace) {
    // Only strip a prefix outside template arguments.
    std::size_t angle = name.find('<');
    // "a::Box<b::Item>" becomes "Box<b::Item>": the search starts at the '<' and goes backwards.
    std::size_t colon = name.rfind("::", angle == std::string::npos ? std::string::npos : angle);
    if (colon != std::string::npos) name = name.substr(colon + 2);
  }
  return name;
}

}  // namespace engine
