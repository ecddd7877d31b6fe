#pragma once
#include <optional>
#include <string>

#include "platform/files/Files.h"
#include "platform/routine/Routine.h"

namespace sky {

// A request for a path or URL (Files::Fetch) that a routine waits for, as it would for a download:
//   auto request = std::make_shared<WebRequest>(url);
//   co_await request->Send();
//   if (request->succeeded()) Use(request->text());
// The answer arrives on a later frame, never within the frame that sent it. Keep the request alive
// (a shared pointer or a member) while its routine runs.
class WebRequest {
 public:
  // An answer larger than maxBytes is refused, as Files::Fetch refuses it.
  explicit WebRequest(std::string url, std::size_t maxBytes = ReadCap::kContentFile)
      : url_(std::move(url)), maxBytes_(maxBytes) {}

  Routine Send();
  bool isDone() const { return done_; }
  bool succeeded() const { return text_.has_value(); }
  const std::string& text() const;  // empty unless succeeded
  const std::string& url() const { return url_; }

 private:
  std::string url_;
  std::size_t maxBytes_;
  std::optional<std::string> text_;
  bool done_ = false;
};

}  // namespace sky
