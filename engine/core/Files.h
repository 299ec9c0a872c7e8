#pragma once
// The file helpers the save and the log share: names beside a file, whether something stands at
// a name, a rename that says what failed, a sync to the disk, whether an open file is still the
// one at its name, one clock for every stamp the game writes, and a whole file written so that
// no one ever sees half of it.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::files {

// `file` with `suffix` added to its name ("prefs.sqlite3" and "-wal": "prefs.sqlite3-wal").
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

// Whether anything stands at `path`: a file, a folder, or a link, even one that leads nowhere.
bool Exists(const std::filesystem::path& path);

// Renames `from` to `to`; empty when done, otherwise what the system said.
std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes what was written to a file, or a rename in a folder, survive a power cut. Best effort: a
// path that cannot be opened is left as it is.
void Sync(const std::filesystem::path& path);

// Which file a path names: its device and inode.
struct FileId {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};
// The file at `path` as it stands (a link is not followed), or nothing when there is none.
std::optional<FileId> IdOf(const std::filesystem::path& path);
// The file an open descriptor writes to, or nothing when it cannot be told.
std::optional<FileId> IdOfOpen(int fd);
// Whether `path` still leads to the open file `fd`: false once the file, or a folder above it,
// was deleted or another file took its name.
bool StillAt(int fd, const std::filesystem::path& path);

// The local time now, for names of files kept aside ("20260314-093005") and for log lines
// ("2026-03-14 09:30:05").
enum class StampFormat { kFileName, kLogLine };
std::string LocalStamp(StampFormat format);

// A whole file written so that no one ever sees half of it under its name, and so that nothing
// planted beside it can redirect the write: the text goes to "<file>.partial", created afresh in
// the same folder (exclusively, never through a link; a link or a leftover already under that
// name is removed first, never written through), reaches the disk, and is renamed over `file`.
// A link at `file` itself is replaced, not followed. Empty when the file was written; otherwise
// why not (the temporary file is then gone).
std::error_code WriteFileReplacing(const std::filesystem::path& file, std::string_view text);

}  // namespace engine::files
