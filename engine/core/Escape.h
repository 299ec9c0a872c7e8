#pragma once
// Text from outside the game (a key of a save or an import file, a path typed by the player) made
// fit for one line of the log or the terminal: backslashes and control characters, the C1 ones
// included, are written as escapes, so such text can never start a line of its own, forge a
// timestamped line or send the terminal an escape sequence.
#include <string>
#include <string_view>

namespace engine {

std::string Escaped(std::string_view text);
// The same with backslashes left as they are: for a whole line whose outside parts were escaped
// already, so they are not escaped twice.
std::string ControlsEscaped(std::string_view text);

}  // namespace engine
