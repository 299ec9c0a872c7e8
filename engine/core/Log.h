#pragma once
// The debug log: plain lines to standard error and to a log file in the save folder, and kept in
// memory so scenarios can check what the game wrote.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  Log() = default;
  // Opens (appends to) the log file; a file that cannot be opened only loses the file copy.
  void OpenFile(const std::filesystem::path& file);
  void SetEcho(bool echo) { echo_ = echo; }
  // Whether lines are also kept in memory (for scenarios). Long runs switch it off, so hours of
  // play do not pile up every line ever written.
  void KeepLines(bool keep) { keep_ = keep; }
  void Write(std::string_view line);
  const std::vector<std::string>& Lines() const { return lines_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  std::vector<std::string> lines_;
  std::ofstream out_;
  std::filesystem::path file_;
  bool echo_ = true;
  bool keep_ = true;
};

}  // namespace engine
