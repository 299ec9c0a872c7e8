#pragma once
// A whole file written so that no one ever sees half of it under its name, and so that nothing
// planted beside it can redirect the write: the text goes to "<file>.partial", created afresh in
// the same folder (exclusively, never through a link; a link or a leftover already under that
// name is removed first, never written through), reaches the disk, and is renamed over `file`.
// A link at `file` itself is replaced, not followed.
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Empty when the file was written; otherwise why not (the temporary file is then gone).
std::error_code WriteFileReplacing(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
