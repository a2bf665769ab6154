/*
 * Captures the calling thread's stack as bare addresses, one numbered line per frame, and closes
 * with the note on naming them.
 */
#include <execinfo.h>

#include <array>
#include <cstdint>

#include "exporter/failure_report.h"

namespace exporter {
namespace {

constexpr int kMaxFrames = 64;

}  // namespace

std::string address_frames() {
  std::array<void*, kMaxFrames> addresses{};
  // At most 64 frames are captured; depth is the number of entries filled.
  const int depth = ::backtrace(addresses.data(), kMaxFrames);
  std::string text;
  for (int i = 0; i < depth; ++i) {
    append_frame_start(text, i,
                       reinterpret_cast<std::uintptr_t>(addresses[static_cast<std::size_t>(i)]));
    text.push_back('\n');
  }
  text.append(kNameFramesNote);
  return text;
}

std::string fallback_backtrace() {
  return address_frames();
}

}  // namespace exporter
