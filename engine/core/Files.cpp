/*
 * Turns POSIX file calls into small helpers that keep no state between calls. A failing system
 * call comes back as an error code, an empty optional or false, while a failing sync is dropped.
 * Replacing a whole file is the one operation built from several steps, and the temporary file
 * takes the real name only after the earlier ones succeeded.
 */
#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace engine::files {

namespace fs = std::filesystem;

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  std::string name = file.string();
  name += suffix;
  return fs::path(std::move(name));
}

bool Exists(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::error_code Rename(const fs::path& from, const fs::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return {errno, std::generic_category()};
  return {};
}

void Sync(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::optional<FileId> IdOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

std::optional<FileId> IdOfOpen(int fd) {
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) return std::nullopt;
  return FileId{info.st_dev, info.st_ino};
}

// The path is looked up with links followed: a file opened through a link has the target's inode,
// which the link's own would not match.
bool StillAt(int fd, const fs::path& path) {
  struct stat open {};
  if (fd < 0 || ::fstat(fd, &open) != 0) return false;
  // A file deleted (alone or with its folder) has no name left; one whose name another file
  // took is no longer what the name leads to.
  if (open.st_nlink == 0) return false;
  struct stat named {};
  if (::stat(path.c_str(), &named) != 0) return false;
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

std::string LocalStamp(StampFormat format) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const char* pattern = format == StampFormat::kFileName ? "%Y%m%d-%H%M%S" : "%Y-%m-%d %H:%M:%S";
  // strftime returns the length without the terminator; the longer pattern gives 19 characters for
  // a four-digit year, inside the 32.
  const size_t size = std::strftime(text, sizeof text, pattern, &local);
  return std::string(text, size);
}

std::error_code WriteFileReplacing(const fs::path& file, std::string_view text) {
  auto failed = [](int code) { return std::error_code(code, std::generic_category()); };
  const std::string temporary = file.string() + ".partial";
  struct stat found {};
  if (::lstat(temporary.c_str(), &found) == 0) {
    if (S_ISDIR(found.st_mode)) return failed(EISDIR);
    if (::unlink(temporary.c_str()) != 0) return failed(errno);
  }
  const int fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return failed(errno);
  int failure = 0;
  // A write may take only part of the text: if 4 of 10 bytes go out, the next one starts at byte 4
  // with 6 left. An interrupted write leaves the count alone and is tried again.
  for (size_t done = 0; done < text.size() && !failure;) {
    const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
    if (wrote < 0 && errno != EINTR) failure = errno;
    if (wrote > 0) done += static_cast<size_t>(wrote);
  }
  // On the disk before it takes the name, so a power cut never leaves an empty file there.
  if (!failure && ::fsync(fd) != 0) failure = errno;
  // The descriptor is closed even after a failure, and an earlier error is kept over one from the
  // close.
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
  if (failure) {
    ::unlink(temporary.c_str());
    return failed(failure);
  }
  return {};
}

}  // namespace engine::files
