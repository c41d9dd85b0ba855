#pragma once
// What a harness finds besides crashes: a broken promise of the reader,
// reported like a crash so that libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

[[noreturn]] inline void Broken(const std::string& promise, const std::string& detail = "") {
  std::fprintf(stderr, "fuzz: broken promise: %s\n%s\n", promise.c_str(), detail.c_str());
  std::abort();
}

inline void Check(bool kept, const std::string& promise, const std::string& detail = "") {
  if (!kept) Broken(promise, detail);
}

// A message for a person: one line, nothing that moves the terminal.
inline bool PrintsSafely(const std::string& text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace fuzz
