// Readable class names ("GameScene") for log lines and error messages.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The demangled name of a type, without a namespace prefix when `stripNamespace` is set.
std::string TypeName(const std::type_info& type, bool stripNamespace = true);

}  // namespace engine
