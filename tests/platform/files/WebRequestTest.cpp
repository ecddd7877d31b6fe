/*
 * Checks that a component's routine can wait for a WebRequest and go on in a later frame, both
 * when the file exists and when the URL is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/WebRequest.h"

namespace sky {
namespace {

// A component whose routine waits for a request, as a loader of the streaming assets does.
class Loader : public Component {
 public:
  // Null until Load runs; kept in the component so that the tests can read the answer after the
  // routine has ended.
  std::shared_ptr<WebRequest> request;
  bool finished = false;
  Routine Load(std::string url) {
    request = std::make_shared<WebRequest>(std::move(url));
    co_await request->Send();
    finished = true;
  }
};

TEST(WebRequest, ARoutineWaitsForTheAnswerOnALaterFrame) {
  namespace fs = std::filesystem;
  // The process id keeps parallel runs apart, and the spaces in the name make the URL need
  // escaping.
  const fs::path file = fs::temp_directory_path() / ("skyloft web request " + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"items":{}})";
  Engine engine;
  Loader& loader = engine.CreateObject("loader")->AddComponent<Loader>();
  std::string url = "file://" + file.string();
  for (std::size_t at; (at = url.find(' ')) != std::string::npos;) url.replace(at, 1, "%20");
  loader.StartCoroutine(loader.Load(url));
  // The request already exists because StartCoroutine runs Load up to its first co_await.
  EXPECT_FALSE(loader.request->isDone());
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(loader.finished);
  EXPECT_TRUE(loader.request->succeeded());
  EXPECT_EQ(loader.request->text(), R"({"items":{}})");
  fs::remove(file);
}

TEST(WebRequest, AFailedRequestEndsTooAndSaysSo) {
  Engine engine;
  Debug::sink().Clear();
  Loader& loader = engine.CreateObject("loader")->AddComponent<Loader>();
  loader.StartCoroutine(loader.Load("gopher://example/lang.json"));
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(loader.finished);
  // The routine goes on after a failure too, so succeeded() is what tells the outcomes apart.
  EXPECT_FALSE(loader.request->succeeded());
  EXPECT_EQ(loader.request->text(), "");
  EXPECT_EQ(Debug::sink().entries().size(), 1u);
}

}  // namespace
}  // namespace sky
