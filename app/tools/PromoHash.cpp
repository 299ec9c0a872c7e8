// portlot-promo-hash: makes the "hash" of a new promo code's entry in content/settings.json. The
// code is read from standard input, never from the command line, so it stays out of the shell's
// history and the process list; at a terminal it is not echoed and is asked twice.
//
//   build/release/portlot-promo-hash            the shipped costs (about 0.1 s a check)
//   build/release/portlot-promo-hash --test     libsodium's least costs: for test content only
//
// Prints the hash on standard output and, on standard error, what one check of it costs here.
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/Secret.h"
#include "game/content/Content.h"

namespace {

constexpr const char* kUsage =
    "usage: portlot-promo-hash [--test] < code\n"
    "Reads one promo code (5 to 10 lowercase letters) from standard input and prints its Argon2id\n"
    "hash for settings.json. --test uses the least costs, for test content only.\n";

// One line as typed, without its line end; at a terminal, with the echo off.
bool ReadLine(const char* prompt, std::string& line) {
  const bool terminal = isatty(STDIN_FILENO) == 1;
  termios before{};
  if (terminal) {
    std::cerr << prompt << std::flush;
    tcgetattr(STDIN_FILENO, &before);
    termios quiet = before;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const bool got = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &before);
    std::cerr << "\n";
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return got;
}

}  // namespace

int main(int argc, char** argv) {
  engine::HashCosts costs = engine::InteractiveHashCosts();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--test") {
      costs = engine::MinimumHashCosts();
    } else if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "portlot-promo-hash: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  std::string code;
  if (!ReadLine("Promo code: ", code)) {
    std::cerr << "portlot-promo-hash: no code on standard input\n";
    return 2;
  }
  if (!portlot::content::IsPromoCodeForm(code)) {
    std::cerr << "portlot-promo-hash: a promo code is " << portlot::content::kPromoCodeShortest << " to "
              << portlot::content::kPromoCodeLongest << " lowercase Latin letters\n";
    return 2;
  }
  if (isatty(STDIN_FILENO) == 1) {
    std::string again;
    if (!ReadLine("The same code again: ", again) || again != code) {
      std::cerr << "portlot-promo-hash: the two codes differ\n";
      return 2;
    }
  }
  try {
    const std::string hash = engine::HashSecret(code, costs);
    const auto start = std::chrono::steady_clock::now();
    const bool matches = engine::MatchesSecret(hash, code);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!matches) {
      std::cerr << "portlot-promo-hash: the new hash does not match its code\n";
      return 1;
    }
    std::cout << hash << "\n";
    std::fprintf(stderr, "one check: %.3f s here (%llu passes over %zu KiB)\n", seconds, costs.passes,
                 costs.memoryBytes / 1024);
  } catch (const std::exception& e) {
    std::cerr << "portlot-promo-hash: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
