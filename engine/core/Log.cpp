#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

void Log::OpenFile(const std::filesystem::path& file) {
  file_ = file;
  out_.close();
  out_.open(file, std::ios::app);
}

void Log::Write(std::string_view line) {
  if (keep_) lines_.emplace_back(line);
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (out_) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    char stamp[32];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    out_ << stamp << line << '\n';
    out_.flush();  // a crash keeps every line written before it
  }
}

}  // namespace engine
