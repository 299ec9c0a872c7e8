#pragma once
// The names of a save's files and how they move: the files SQLite keeps beside a database, the
// backups, the timestamped names a file that must not be used is kept under, and the temporary
// names a file is built under. Internal to engine/store.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Files.h"

namespace engine::savefile {

using files::Exists;
using files::WithSuffix;

// The files SQLite keeps beside a database; they belong to it and move with it.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The last three good saves, newest first.
inline constexpr const char* kBackups[] = {".bak", ".bak.2", ".bak.3"};

// What a file that must not be used is kept aside as: "<file>.damaged-YYYYMMDD-HHMMSS".
inline constexpr std::string_view kDamagedTag = "damaged";

bool AnyCompanionExists(const std::filesystem::path& file);

// "<file>.<tag>-YYYYMMDD-HHMMSS" beside `file` (with "-2", "-3" ... after it when taken), that
// neither it nor its companions would overwrite.
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view tag);

// Moves a database and each of its companions that exists to `to`. Returns the new names, the
// file's own first; on a failure stops there, with what failed in `error`.
std::vector<std::filesystem::path> MoveWithCompanions(const std::filesystem::path& from,
                                                      const std::filesystem::path& to, std::string& error);

// Renames, or throws Store::Unavailable saying that nothing else was changed.
void Move(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves a file that must not be used (and its companions) to a timestamped name beside it,
// never over anything that exists. Returns the new names, the file's own first. Throws
// Store::Unavailable when a move fails.
std::vector<std::filesystem::path> MoveAside(const std::filesystem::path& file);

// Clears what an earlier run, killed while building a file under one of our own temporary
// names, left behind: the file and its companions.
void RemoveLeftovers(const std::filesystem::path& temporary);

}  // namespace engine::savefile
