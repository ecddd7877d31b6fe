# The browser build's page: skyloft.js + skyloft.wasm + skyloft.data (data/ and the Latin fonts, at the paths the font
# list names), index.html, its service worker, manifest and icons, in the build folder. The CJK and Hangul fonts are
# cut down to what the game shows with them (tools/web/subset-fonts.py) and put in fonts/, fetched by the game only
# when the chosen language needs one; the page brings stand-ins at their paths that hold only the languages' names.
set(SKYLOFT_WEB_PRELOADED_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SKYLOFT_WEB_CJK_FONT /usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf)
set(SKYLOFT_WEB_HANGUL_FONT /usr/share/fonts/truetype/nanum/NanumGothic.ttf)
set(SKYLOFT_WEB_FETCHED_FONTS ${SKYLOFT_WEB_CJK_FONT} ${SKYLOFT_WEB_HANGUL_FONT})

# Debian's python3 with python3-fonttools (a python3 earlier on PATH may lack it).
find_program(SKYLOFT_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(web_fonts_out ${CMAKE_BINARY_DIR}/font-subsets)
set(web_subsets)
set(web_fetched_names)
foreach(font ${SKYLOFT_WEB_FETCHED_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND web_subsets ${web_fonts_out}/fetched/${name} ${web_fonts_out}/names/${name})
  list(APPEND web_fetched_names "\"${name}\"")
endforeach()
file(GLOB web_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/lang/*.json ${CMAKE_SOURCE_DIR}/data/content/*.json)
add_custom_command(OUTPUT ${web_subsets}
  COMMAND ${SKYLOFT_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/subset-fonts.py ${CMAKE_SOURCE_DIR}/data ${web_fonts_out}
          ${SKYLOFT_WEB_CJK_FONT} ${SKYLOFT_WEB_HANGUL_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/subset-fonts.py ${web_texts} ${SKYLOFT_WEB_FETCHED_FONTS}
  COMMENT "Cutting the browser build's CJK and Hangul fonts down to the game's characters")
set(web_icons ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)
add_custom_command(OUTPUT ${web_icons}
  COMMAND ${SKYLOFT_SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/make-icons.py ${CMAKE_BINARY_DIR} 192 512
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/make-icons.py
  COMMENT "Drawing the page's icons")
add_custom_target(skyloft_page_files DEPENDS ${web_subsets} ${web_icons})

add_executable(skyloft_page WebMain.cpp WebTestRequests.cpp)
set_target_properties(skyloft_page PROPERTIES OUTPUT_NAME skyloft SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(skyloft_page PRIVATE skyloft_web)
add_dependencies(skyloft_page skyloft_page_files)
list(JOIN web_fetched_names "," web_fetched_list)
target_compile_definitions(skyloft_page PRIVATE "SKYLOFT_WEB_FETCHED_FONT_NAMES=${web_fetched_list}")
# SHELL: keeps each option with its value (CMake would merge the repeated --preload-file words).
set(web_preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/assets")
foreach(font ${SKYLOFT_WEB_PRELOADED_FONTS})
  list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
foreach(font ${SKYLOFT_WEB_FETCHED_FONTS})
  get_filename_component(name ${font} NAME)
  list(APPEND web_preload "SHELL:--preload-file ${web_fonts_out}/names/${name}@${font}")
endforeach()
target_link_options(skyloft_page PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sEXIT_RUNTIME=0 -sENVIRONMENT=web
  -lidbfs.js -lopenal
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/page/tablock.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/platform/web/page/storage.js"
  ${web_preload})
set_property(TARGET skyloft_page APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/web/page/tablock.js ${CMAKE_SOURCE_DIR}/platform/web/page/storage.js
  ${SKYLOFT_WEB_PRELOADED_FONTS} ${web_subsets})
file(GLOB_RECURSE web_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set_property(TARGET skyloft_page APPEND PROPERTY LINK_DEPENDS ${web_data})

foreach(page_file index.html sw.js manifest.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
foreach(font ${SKYLOFT_WEB_FETCHED_FONTS})
  get_filename_component(name ${font} NAME)
  add_custom_command(TARGET skyloft_page_files POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_fonts_out}/fetched/${name} ${CMAKE_BINARY_DIR}/fonts/${name})
endforeach()
