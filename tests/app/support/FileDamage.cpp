/*
 * Damages a file in a chosen way, runs the game binary as a child process with a time limit, and
 * looks at what is left on disk and in the log. Inflict returns the bytes it wrote, and
 * KeptSomewhere needs the same damage kind and bytes to recognise the original afterwards. RunGame
 * passes input and output through files in a scratch folder, which it reads back once the child
 * has ended.
 */
#include "tests/app/support/FileDamage.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

// POSIX leaves this declaration to the program; RunGame passes it on so the child inherits the
// environment.
extern char** environ;

namespace sky::damagetest {
namespace fs = std::filesystem;
namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uintmax_t kHugeBytes = std::uintmax_t{200} << 20;

bool StartsWithBom(const std::string& text) { return text.rfind(kByteOrderMark, 0) == 0; }

// A value of another JSON type than `value`.
nlohmann::ordered_json OtherType(const nlohmann::ordered_json& value) {
  if (value.is_object()) return nlohmann::ordered_json::array({1, 2});
  if (value.is_array()) return "not a list";
  if (value.is_string()) return nlohmann::ordered_json::object({{"a", 1}});
  // A boolean needs a number here, since true would keep its type; numbers and null fall through
  // to true.
  if (value.is_boolean()) return 17;
  return true;
}

// Keeps the top-level keys and their order but changes each value's type: {"a":5,"b":[]} becomes
// {"a":true,"b":"not a list"}.
std::string WrongTypes(const std::string& sound) {
  const std::string bom = StartsWithBom(sound) ? kByteOrderMark : "";
  // With exceptions off, unparsable text gives a discarded value, which is no object and so takes
  // the fallback below.
  const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(sound.substr(bom.size()), nullptr, false);
  if (!parsed.is_object() || parsed.empty()) return bom + R"({"value":[true,{"x":"y"}]})" + "\n";
  nlohmann::ordered_json wrong = nlohmann::ordered_json::object();
  for (auto it = parsed.begin(); it != parsed.end(); ++it) wrong[it.key()] = OtherType(*it);
  return bom + wrong.dump();
}

// Inserts bytes without overwriting any: {"a":1} is split after its first quote. C3 opens a
// two-byte sequence that 28 cannot continue, and FF and FE never occur in UTF-8.
std::string InvalidUtf8(const std::string& sound) {
  const std::size_t quote = sound.find('"');
  const std::size_t at = quote == std::string::npos ? sound.size() / 2 : quote + 1;
  return sound.substr(0, at) + "\xC3\x28\xFF\xFE" + sound.substr(at);
}

// A leading mark is stepped over as 3 bytes, then one character more: {} gets the new mark between
// its braces.
std::string MisplacedBom(const std::string& sound) {
  const std::size_t at = (StartsWithBom(sound) ? 3 : 0) + (sound.empty() ? 0 : 1);
  return sound.substr(0, at) + kByteOrderMark + sound.substr(at);
}

// The same seed gives the same 4096 bytes, so a failure can be repeated.
std::string RandomBytes(unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

}  // namespace

// Kept by hand: a new Damage value has to be added here as well as to the switches.
const std::vector<Damage>& AllDamage() {
  static const std::vector<Damage> all = {Damage::Empty,      Damage::Truncated,     Damage::Random,
                                          Damage::Huge,       Damage::NamedPipe,     Damage::LinkToDevZero,
                                          Damage::Folder,     Damage::WrongTypes,    Damage::DeepNesting,
                                          Damage::InvalidUtf8, Damage::MisplacedBom};
  return all;
}

const char* NameOf(Damage damage) {
  switch (damage) {
    case Damage::Empty: return "empty";
    case Damage::Truncated: return "truncated";
    case Damage::Random: return "random bytes";
    case Damage::Huge: return "200 MB";
    case Damage::NamedPipe: return "named pipe";
    case Damage::LinkToDevZero: return "link to /dev/zero";
    case Damage::Folder: return "folder";
    case Damage::WrongTypes: return "wrong types";
    case Damage::DeepNesting: return "deep nesting";
    case Damage::InvalidUtf8: return "invalid UTF-8";
    case Damage::MisplacedBom: return "misplaced byte-order mark";
  }
  return "?";
}

bool IsSpecialFile(Damage damage) {
  return damage == Damage::NamedPipe || damage == Damage::LinkToDevZero || damage == Damage::Folder;
}

// The special kinds return early with no bytes; the others fill `bytes` and share the write at the
// end.
std::string Inflict(Damage damage, const fs::path& path, const std::string& sound, unsigned seed) {
  std::string bytes;
  switch (damage) {
    case Damage::NamedPipe: ::mkfifo(path.c_str(), 0600); return {};
    case Damage::LinkToDevZero: fs::create_symlink("/dev/zero", path); return {};
    case Damage::Folder: fs::create_directory(path); return {};
    case Damage::Empty: break;
    case Damage::Truncated: bytes = sound.substr(0, sound.size() / 2); break;
    case Damage::Random: bytes = RandomBytes(seed); break;
    case Damage::Huge: bytes = sound; break;
    case Damage::WrongTypes: bytes = WrongTypes(sound); break;
    // Well-formed JSON, but a reader that recurses once per level would go 200,000 calls deep.
    case Damage::DeepNesting: bytes = std::string(200000, '[') + std::string(200000, ']'); break;
    case Damage::InvalidUtf8: bytes = InvalidUtf8(sound); break;
    case Damage::MisplacedBom: bytes = MisplacedBom(sound); break;
  }
  WriteBytes(path, bytes);
  if (damage == Damage::Huge) fs::resize_file(path, kHugeBytes);  // sparse: the disk holds only the first bytes
  return bytes;
}

bool KeptSomewhere(const fs::path& folder, const std::string& name, Damage damage, const std::string& bytes) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string entryName = entry.path().filename().string();
    if (entryName != name && entryName.rfind(name + ".damaged-", 0) != 0) continue;
    std::error_code ec;
    // symlink_status looks at the link itself, not its target. The type is tested before any read,
    // because opening a pipe with no writer blocks and /dev/zero never ends.
    const fs::file_type type = fs::symlink_status(entry.path(), ec).type();
    switch (damage) {
      case Damage::NamedPipe:
        if (type == fs::file_type::fifo) return true;
        // Continues the directory loop, so another entry may still match.
        continue;
      case Damage::LinkToDevZero:
        if (type == fs::file_type::symlink && fs::read_symlink(entry.path(), ec) == "/dev/zero") return true;
        continue;
      case Damage::Folder:
        if (type == fs::file_type::directory) return true;
        continue;
      case Damage::Huge:
        // Judged by size alone, which avoids reading 200 MB.
        if (type == fs::file_type::regular && fs::file_size(entry.path(), ec) >= kHugeBytes) return true;
        continue;
      default:
        if (type == fs::file_type::regular && ReadBytes(entry.path()).rfind(bytes, 0) == 0) return true;
    }
  }
  return false;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as an empty string, just like an empty file.
  text << in.rdbuf();
  return text.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // Inflict resizes it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Files instead of pipes mean the child cannot stall on a full pipe while this function only
// waits. If the variable is unset or the spawn fails, the default GameRun comes back: not
// finished, exit code -1, no output.
GameRun RunGame(const std::vector<std::string>& arguments, const std::string& input, std::chrono::seconds limit,
                const fs::path& scratch) {
  GameRun run;
  const char* binary = std::getenv("SKYLOFT_TEST_BIN");
  if (binary == nullptr) return run;
  const fs::path in = scratch / "run-input.txt", out = scratch / "run-out.txt", err = scratch / "run-err.txt";
  WriteBytes(in, input);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {binary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // These pointers refer into `words`, which must not change until the spawn is done.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, binary, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // WNOHANG makes waitpid return 0 while the child still runs; once it has ended, the call also
  // reaps it.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // What the child wrote before it was killed is still returned, with finished left false.
      run.out = ReadBytes(out);
      run.err = ReadBytes(err);
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.finished = true;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(out);
  run.err = ReadBytes(err);
  return run;
}

// The level tag must start the line, while `text` may stand anywhere in it.
std::vector<std::string> ProblemLinesNaming(const std::string& log, const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);)
    if ((line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) && line.find(text) != std::string::npos)
      lines.push_back(line);
  return lines;
}

}  // namespace sky::damagetest
