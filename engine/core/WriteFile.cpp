/*
 * Writes text to a sibling temporary file, syncs it and renames it over the target, returning the
 * first error met and removing the temporary file on failure.
 */
#include "engine/core/WriteFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace engine {

std::error_code WriteFileReplacing(const std::filesystem::path& file, std::string_view text) {
  auto failed = [](int code) { return std::error_code(code, std::generic_category()); };
  const std::string temporary = file.string() + ".partial";
  struct stat found {};
  if (lstat(temporary.c_str(), &found) == 0) {
    if (S_ISDIR(found.st_mode)) return failed(EISDIR);
    if (unlink(temporary.c_str()) != 0) return failed(errno);
  }
  const int fd =
      open(temporary.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return failed(errno);
  int failure = 0;
  // A write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at byte 4
  // with 6 left. An interrupted call is simply repeated.
  for (size_t done = 0; done < text.size() && !failure;) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno != EINTR) failure = errno;
    if (wrote > 0) done += static_cast<size_t>(wrote);
  }
  // On the disk before it takes the name, so a power cut never leaves an empty file there.
  if (!failure && fsync(fd) != 0) failure = errno;
  // Closed even after a failure, without overwriting the earlier error code.
  if (close(fd) != 0 && !failure) failure = errno;
  if (!failure && rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
  if (failure) {
    unlink(temporary.c_str());
    return failed(failure);
  }
  return {};
}

}  // namespace engine
