#include "engine/core/ReadFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t MIB = 1024 * 1024;
  if (bytes % MIB == 0) return std::to_string(bytes / MIB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string ReadFile(const std::string& path, std::size_t maxBytes) {
  const auto tooLarge = [&] { return FileReadError("it is larger than " + SizeText(maxBytes)); };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) throw FileReadError("it is a directory");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileReadError(std::string("cannot open the file (") + std::strerror(errno) + ")");

  std::string bytes;
  if (std::filesystem::is_regular_file(status)) {
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) throw tooLarge();
    if (!ec) bytes.reserve(static_cast<std::size_t>(size));
  }
  // Read in pieces whatever the kind of file: a size from the file system is only a hint
  // (devices and pipes report none, a file may grow while it is read).
  std::array<char, 64 * 1024> buffer;
  while (in) {
    in.read(buffer.data(), buffer.size());
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > maxBytes - bytes.size()) throw tooLarge();
    bytes.append(buffer.data(), got);
  }
  if (in.bad()) throw FileReadError("cannot read the file");
  return bytes;
}

}  // namespace engine
