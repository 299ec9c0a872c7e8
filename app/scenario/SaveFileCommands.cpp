// The save carried to and from a file, and hand-made files to import: save export FILE, save
// import FILE, save write FILE "TEXT", save truncate FILE BYTES. A relative FILE lies in the save
// folder and may not climb out of it.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "app/scenario/Runner.h"
#include "engine/core/Escape.h"
#include "game/state/SaveFiles.h"
#include "game/ui/SaveTransfer.h"

namespace portlot::app::scenario {

namespace {

[[noreturn]] void SaveMisuse() {
  throw SyntaxError{
      "save is written: save export FILE, save import FILE, save write FILE \"TEXT\" or save "
      "truncate FILE BYTES"};
}

// The file a save command works on; a line too short for one is refused first, a file outside the
// save folder next, and only then a line of the wrong length for its form.
std::filesystem::path SaveFile(const Line& l, size_t count) {
  if (l.t.size() < 3) SaveMisuse();
  const saves::Located located = saves::InSaveFolder(l.run.Game().SaveDir(), l.t[2].text);
  if (!located.error.empty()) throw RuntimeFailure{located.error};
  if (l.t.size() != count) SaveMisuse();
  return located.path;
}

void SaveExport(const Line& l) {
  const std::filesystem::path file = SaveFile(l, 3);
  const saves::Outcome outcome = saves::Export(l.run.Game().store(), file);
  l.run.Game().log.Write("save: " + outcome.message);
  if (!outcome.ok) throw RuntimeFailure{outcome.message};
}

void SaveImport(const Line& l) {
  const std::filesystem::path file = SaveFile(l, 3);
  l.run.taps.clear();
  SaveTransfer::ImportNow(file.string());
  l.run.logCursor = std::min(l.run.logCursor, l.run.Game().log.Lines().size());
}

void SaveWrite(const Line& l) {
  const std::filesystem::path file = SaveFile(l, 4);
  if (!l.t[3].quoted) SaveMisuse();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << l.t[3].text;
  if (!out.flush()) throw RuntimeFailure{fmt::format("cannot write {}", engine::Escaped(file.string()))};
}

void SaveTruncate(const Line& l) {
  const std::filesystem::path file = SaveFile(l, 4);
  int64_t bytes = 0;
  if (l.t[3].quoted || !ParseInt64(l.t[3].text, bytes) || bytes < 0)
    throw SyntaxError{"save truncate needs a number of bytes"};
  std::error_code ec;
  std::filesystem::resize_file(file, static_cast<uintmax_t>(bytes), ec);
  if (ec) throw RuntimeFailure{fmt::format("cannot cut {}: {}", engine::Escaped(file.string()), ec.message())};
}

// "save" with a second word that is none of the four: still a file outside the folder is named
// as such before the form is refused.
void SaveOther(const Line& l) {
  SaveFile(l, 0);
  SaveMisuse();
}

const Command kSaveFileCommands[] = {
    {"save", "export", "save export FILE",
     "write every key of the save to FILE (JSON); FILE is relative\n"
     "to the save folder and never climbs out of it with \"..\"",
     SaveExport, SaveOther},
    {"save", "import", "save import FILE",
     "check FILE and make it the save (relative as for export);\n"
     "starts a new run, as restart does; its outcome is in\n"
     "SaveTransfer.LastOk and SaveTransfer.LastOutcome (the settings\n"
     "panel's Export and Import, which work off the frame, are told\n"
     "before the next line runs)",
     SaveImport, SaveOther},
    {"save", "write", "save write FILE \"TEXT\"", "a hand-made file to import", SaveWrite, SaveOther},
    {"save", "truncate", "save truncate FILE BYTES", "a file cut short to BYTES", SaveTruncate, SaveOther},
};

}  // namespace

std::span<const Command> SaveFileCommands() {
  return kSaveFileCommands;
}

}  // namespace portlot::app::scenario
