/*
 * Walks the text once, byte by byte, writing control characters as visible escapes and copying
 * other bytes unchanged. The two public functions differ in whether a backslash is doubled.
 */
#include "engine/core/Escape.h"

#include <cstdio>

namespace engine {

namespace {
std::string Escape(std::string_view text, bool backslashes) {
  std::string out;
  out.reserve(text.size());
  auto code = [&out](unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02x", value);
    out += buffer;
  };
  // A step may use two bytes: the pair c2 9b becomes the single escape \x9b.
  for (size_t n = 0; n < text.size(); ++n) {
    const char c = text[n];
    // Where char is signed, bytes from 0x80 up are negative and would pass the below-0x20 test, so
    // the checks use the unsigned value.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' && backslashes) {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      code(byte);
    } else if (byte == 0xc2 && n + 1 < text.size() && static_cast<unsigned char>(text[n + 1]) >= 0x80 &&
               static_cast<unsigned char>(text[n + 1]) <= 0x9f) {
      // A C1 control character in UTF-8 (0x9b starts an escape sequence on many terminals).
      code(static_cast<unsigned char>(text[++n]));
    } else {
      out += c;
    }
  }
  return out;
}
}  // namespace

std::string Escaped(std::string_view text) {
  return Escape(text, true);
}

std::string ControlsEscaped(std::string_view text) {
  return Escape(text, false);
}

}  // namespace engine
