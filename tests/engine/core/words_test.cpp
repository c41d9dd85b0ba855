// A text splits into words at ASCII white space only: the bytes of a UTF-8
// character, even of a wide space, stay inside their word.

#include "engine/core/words.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Words, SplitAtAsciiWhiteSpaceOnly) {
  const struct {
    std::string_view text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {" \t\r\n\v\f", {}},
      {"tap", {"tap"}},
      {"  down 10\t20\r\n", {"down", "10", "20"}},
      {"a\n\nb", {"a", "b"}},
      {"x\xC2\xA0y \xE2\x80\x83z", {"x\xC2\xA0y", "\xE2\x80\x83z"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Words(c.text), c.words) << '"' << c.text << '"';
}

}  // namespace
}  // namespace engine
