#pragma once
#include <memory>
#include <streambuf>
#include <string>

namespace sky {

// The commands that drive a headless run, from standard input ("-") or a file, as a stream buffer. A read that
// waits for more input gives up (end of input) once a quit signal came, so a driver blocked on an idle pipe
// still quits cleanly; a read error throws, which a std::istream reports as bad().
class CommandInput : public std::streambuf {
 public:
  // Opens the source; nullptr, with the reason in `error`, when it cannot be opened or is a folder.
  static std::unique_ptr<CommandInput> Open(const std::string& path, std::string& error);
  ~CommandInput() override;
  CommandInput(const CommandInput&) = delete;
  CommandInput& operator=(const CommandInput&) = delete;

 protected:
  int_type underflow() override;

 private:
  CommandInput(int fd, bool owned) : fd_(fd), owned_(owned) {}
  bool WaitForInput();  // false when a quit signal came first

  int fd_;
  bool owned_;
  char buffer_[4096];
};

}  // namespace sky
