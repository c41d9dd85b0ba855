/*
 * Splits text by alternating two searches, one for a word's first byte and one for the white space
 * that ends it.
 */
#include "engine/core/words.h"

namespace engine {

namespace {
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
}  // namespace

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t start = text.find_first_not_of(kWhiteSpace); start != std::string_view::npos;) {
    const std::size_t end = text.find_first_of(kWhiteSpace, start);
    // For the last word end may be npos; substr cuts the oversized length at the text's end.
    words.emplace_back(text.substr(start, end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(kWhiteSpace, end);
  }
  return words;
}

}  // namespace engine
