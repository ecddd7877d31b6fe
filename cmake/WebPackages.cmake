# The browser build (emcmake): glm, nlohmann-json and stb are the system's header-only packages, seen as system
# headers through a folder of links so the rest of /usr/include stays out of the cross build. GL ES 3 (WebGL 2),
# OpenAL and the file system come with Emscripten; the build runs single-threaded.
set(SKYLOFT_WEB_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${SKYLOFT_WEB_HEADERS})
foreach(package glm nlohmann)
  if(NOT EXISTS ${SKYLOFT_WEB_HEADERS}/${package})
    file(CREATE_LINK /usr/include/${package} ${SKYLOFT_WEB_HEADERS}/${package} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${SKYLOFT_WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SKYLOFT_WEB_HEADERS})
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::GLES INTERFACE IMPORTED)  # WebGL 2 comes with the link options of the page
# That toolchain's libc++ has the coroutines of the Coroutines TS only.
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine)
# The game reads damaged data by throwing and catching: exceptions are on, as the browser's own WebAssembly exceptions.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
