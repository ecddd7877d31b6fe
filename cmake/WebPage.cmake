# The browser build's page: skyloft.js + skyloft.wasm + skyloft.data (data/ and the Latin fonts, at the paths the font
# list names) and index.html, in the build folder; the other fonts are copied next to them and fetched by the game only
# when the chosen language needs them.
set(SKYLOFT_WEB_PRELOADED_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SKYLOFT_WEB_FETCHED_FONTS
  /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf
  /usr/share/fonts/truetype/nanum/NanumGothic.ttf)

add_executable(skyloft_page WebMain.cpp WebTestRequests.cpp)
set_target_properties(skyloft_page PROPERTIES OUTPUT_NAME skyloft SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(skyloft_page PRIVATE skyloft_web)
# SHELL: keeps each option with its value (CMake would merge the repeated --preload-file words).
set(web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/assets")
foreach(font ${SKYLOFT_WEB_PRELOADED_FONTS})
  list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(skyloft_page PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -lidbfs.js -lopenal
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/page/storage.js"
  ${web_preload})
set_property(TARGET skyloft_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/web/page/storage.js ${SKYLOFT_WEB_PRELOADED_FONTS})
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET skyloft_page APPEND PROPERTY LINK_DEPENDS ${web_data})

configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
foreach(font ${SKYLOFT_WEB_FETCHED_FONTS})
  get_filename_component(name ${font} NAME)
  configure_file(${font} ${CMAKE_BINARY_DIR}/fonts/${name} COPYONLY)
endforeach()
