/*
 * Runs the fetch inside a routine and keeps its result for the accessors.
 */
#include "platform/files/WebRequest.h"

#include "platform/files/Files.h"

namespace sky {

Routine WebRequest::Send() {
  co_await NextFrame();
  text_ = Files::Fetch(url_, maxBytes_);
  // Set after a failed fetch too, so isDone() alone does not mean there is text.
  done_ = true;
}

const std::string& WebRequest::text() const {
  static const std::string none;
  return text_ ? *text_ : none;
}

}  // namespace sky
