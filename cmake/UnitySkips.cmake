# The sanitizer build compiles in unity batches to stay quick. These files hold file-local helpers whose names
# clash with a neighbour's in a batch, so they are compiled on their own. A file that breaks the unity build joins
# the list (`make test-asan` shows it).
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()
# The targets of this build (the browser build has neither the desktop backend nor the tests).
set(unity_targets)
foreach(target skyloft_core skyloft_gl skyloft_desktop skyloft_web skyloft skyloft_tests skyloft_desktop_tests)
  if(TARGET ${target})
    list(APPEND unity_targets ${target})
  endif()
endforeach()
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/art/meshes/BritishLandmarks.cpp
  ${CMAKE_SOURCE_DIR}/art/meshes/GlobeModels.cpp
  ${CMAKE_SOURCE_DIR}/art/meshes/RussianLandmarks.cpp
  ${CMAKE_SOURCE_DIR}/art/sound/MusicRenderer.cpp
  ${CMAKE_SOURCE_DIR}/board/FigureGeometry.cpp
  ${CMAKE_SOURCE_DIR}/board/TutorialScript.cpp
  ${CMAKE_SOURCE_DIR}/board/BoardLines.cpp
  ${CMAKE_SOURCE_DIR}/persistence/StoreCodec.cpp
  ${CMAKE_SOURCE_DIR}/presentation/LocalizationManager.cpp
  ${CMAKE_SOURCE_DIR}/scenes/MainMenuLayout.cpp
  ${CMAKE_SOURCE_DIR}/scenes/MainMenuScene.cpp
  ${CMAKE_SOURCE_DIR}/platform/gl/UiPass.cpp
  ${CMAKE_SOURCE_DIR}/platform/text/GlyphAtlas.cpp
  ${CMAKE_SOURCE_DIR}/platform/render/Mesh.cpp
  ${CMAKE_SOURCE_DIR}/platform/render/ParticleSystem.cpp
  ${CMAKE_SOURCE_DIR}/platform/render/Texture.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/BoardScenePauseTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/app/MainMenuSceneTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/art/GameMixTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/art/LandmarkModelsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/art/MusicCatalogueTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/art/MusicComposerTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/art/MusicRendererTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/economy/MaterialLoaderTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/persistence/BoardSaveFileTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/persistence/GameStoreTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/files/DataFolderLockTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/files/FilesTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/physics/PhysicsQueryTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/physics/RigidbodyTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/render/AnimatorTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/render/CameraTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/render/ParticleSystemTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/render/RenderDataTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/store/PreferenceStoreKillTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/store/PreferenceStoreTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/text/TextLayoutTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/ButtonTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/HitTestTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/InputFieldTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/RectTransformTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/ScrollRectTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/SliderTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/ui/UiQueryTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdl/render/MaterialSetsRenderTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdl/render/RenderTest.cpp
  ${CMAKE_SOURCE_DIR}/world/WorldData.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/json/EntryFieldsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/world/WorldDataTest.cpp
  ${CMAKE_SOURCE_DIR}/world/WorldDataFile.cpp
  TARGET_DIRECTORY ${unity_targets}
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
