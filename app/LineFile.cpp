/*
 * Text gathers in pending_ and goes out in pieces; a write error met on the way waits in failure_
 * until Flush throws it.
 */
#include "app/LineFile.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Quote.h"

namespace app {

LineFile::LineFile(std::string path, std::string what, std::size_t pieceBytes)
    : path_(std::move(path)), what_(std::move(what)), pieceBytes_(pieceBytes) {}

void LineFile::Open() {
  if (out_) return;
  try {
    out_.emplace(path_);
  } catch (const engine::FileWriteError& e) {
    Fail(e.what());
  }
  // A piece goes out once it reaches pieceBytes_, so an append of up to 256 bytes fits without
  // reallocating.
  pending_.reserve(pieceBytes_ + 256);
}

void LineFile::Append(std::string_view text) {
  pending_.append(text);
  if (out_ && pending_.size() >= pieceBytes_) WritePending();
}

void LineFile::WritePending() {
  if (!out_) return;
  if (failure_.empty()) {
    try {
      out_->Write(pending_);
    } catch (const engine::FileWriteError& e) {
      failure_ = e.what();
    }
  }
  // Dropped after a failure too, so text that can no longer be written does not pile up.
  pending_.clear();
}

void LineFile::Flush() {
  Open();
  WritePending();
  if (!failure_.empty()) Fail(failure_);
}

void LineFile::Fail(const std::string& why) const {
  throw std::runtime_error("Failed to write " + what_ + " " + engine::Quote(path_, engine::QUOTE_NAME_CHARS) +
                           ": " + why + ".");
}

}  // namespace app
