#pragma once
#include <string>

#include "platform/json/Json.h"

namespace sky::servicetest {

inline constexpr const char* kBoard9 = "Rating Games Maximum";
inline constexpr const char* kBoard7 = "Rating Games Maximum 7x7";

struct CallReply {
  int status = 0;  // 0 when the service was not reached
  Json::Value body;
};

// Raw calls to the service over HTTP, for tests that check what it answers to anything a client could send.
class ServiceClient {
 public:
  explicit ServiceClient(int port) : port_(port) {}

  CallReply Call(const std::string& operation, const std::string& body, const std::string& ticket = "") const;
  // A login of the device (created when new); the reply's data.
  Json::Value Login(const std::string& deviceId) const;
  CallReply Submit(const std::string& ticket, const std::string& statistic, long long value) const;
  CallReply Top(const std::string& ticket, const std::string& statistic, int count = 50) const;
  CallReply Around(const std::string& ticket, const std::string& statistic, int count = 1) const;
  CallReply Rename(const std::string& ticket, const std::string& name) const;

 private:
  int port_;
};

}  // namespace sky::servicetest
