// One landmark's name in every shipped language, drawn as the game draws texts: each line must leave ink in its own
// band (a line whose glyphs were missing would draw nothing). With SKYLOFT_SCREENSHOT_DIR set the picture is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/files/Files.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Languages.h"
#include "presentation/LocalizationTable.h"

namespace sky {
namespace {

// Half the 1080 x 1920 canvas in which the texts are laid out.
constexpr int kWidth = 540, kHeight = 960;
constexpr const char* kSampleKey = "SpasskayaTower";

// A file that cannot be read gives an empty text and no failure here; the language count and the
// ink checks are left to notice it.
std::string ReadDataFile(const std::string& name) {
  return Files::ReadAllText(std::string(SKYLOFT_DATA_DIR) + "/" + name).value_or("");
}

std::string SampleText(const Languages& language) {
  LocalizationTable table = ReadLocalizationText(ReadDataFile(language.FileNameLang)).value;
  return table[kSampleKey];
}

TEST(LanguageSamplesRender, LandmarkNameShowsInEveryLanguage) {
  auto renderer = OffscreenRenderer::Create();
  ASSERT_NE(renderer, nullptr) << "no GL ES 3.0 context (run under xvfb-run)";
  const auto languages = ReadLanguageList(ReadDataFile("content/languages.json")).value;
  // Fatal, because the band height below divides by this count.
  ASSERT_EQ(languages.size(), 14u);

  Engine engine;
  auto& camera = engine.CreateObject("Main Camera")->AddComponent<Camera>();
  camera.gameObject().tag = "MainCamera";
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color(0.97f, 0.96f, 0.92f, 1);
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();

  // With 14 languages a band is 1920 / 14, about 137 canvas units high.
  const float band = 1920.f / static_cast<float>(languages.size());
  for (std::size_t i = 0; i < languages.size(); ++i) {
    GameObject* line = engine.CreateObject(languages[i].NameLang, &canvas->transform());
    auto& rect = line->AddComponent<RectTransform>();
    // Anchors and pivot in the lower-left corner make anchoredPosition the line's own corner,
    // counted from the bottom. The first line then starts at about 1783 and the last at 0, which
    // the ink check below recomputes in the same way.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {30, 1920 - band * static_cast<float>(i + 1)};
    rect.sizeDelta = {1020, band};
    auto& text = line->AddComponent<Text>();
    text.text = SampleText(languages[i]);
    // The font goes with the language, since no single one is expected to hold the glyphs of each
    // script.
    text.font = languages[i].font;
    text.fontSize = 64;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Color(0.1f, 0.1f, 0.15f, 1);
  }
  const RgbaImage image = renderer->Render(engine, kWidth, kHeight);
  EXPECT_EQ(renderer->stats().glErrors, 0u);

  // Canvas units to pixels: 540 / 1080 = 0.5, so canvas point (30, 1783) is read at about (15,
  // 891).
  const float scale = static_cast<float>(kWidth) / 1080.f;
  for (std::size_t i = 0; i < languages.size(); ++i) {
    SCOPED_TRACE(languages[i].NameLang);
    int ink = 0;
    const float bottom = 1920 - band * static_cast<float>(i + 1);
    // Steps of 3 units are 1.5 pixels, which gives 340 x 46 probes in a band; more than 60 of them
    // must be dark.
    for (float x = 30; x < 1050; x += 3) {
      for (float y = bottom; y < bottom + band; y += 3) {
        const Color32 c = image.AtScreenPoint(Vector2(x, y) * scale);
        // Tells text from background by the channel sum: the text colour adds up to about 90 and
        // the background to about 727, so 300 also takes in partly covered edges.
        ink += c.r + c.g + c.b < 300;
      }
    }
    EXPECT_GT(ink, 60);
  }
  // Reached even when a band had too little ink, as EXPECT does not end the test, so a failing
  // picture can be looked at.
  if (const char* dir = std::getenv("SKYLOFT_SCREENSHOT_DIR")) {
    EXPECT_TRUE(WritePng(image, (std::filesystem::path(dir) / "languages.png").string()));
  }
}

}  // namespace
}  // namespace sky
