# The browser build (emscripten, WebAssembly, WebGL 2): the libraries under the engine come from
# the emscripten builds of Debian's SDL2 and Bullet sources that scripts/web installs under
# BRAKK_WEB_DEPS; OpenAL is emscripten's own over Web Audio. The program is written into a
# folder of its own (site/) beside the page that loads it.
set(BRAKK_WEB_DEPS "" CACHE PATH "Install folder of the emscripten builds of SDL2 and Bullet (made by scripts/web)")
if(NOT EXISTS "${BRAKK_WEB_DEPS}/lib/cmake/SDL2/SDL2Config.cmake")
  message(FATAL_ERROR "The web build needs SDL2 and Bullet built for emscripten under BRAKK_WEB_DEPS "
                      "(\"${BRAKK_WEB_DEPS}\"): build it with scripts/web")
endif()

# Both content folders are packed as one, /content: beside the program (which runs from /), where
# the game takes it as the only content root, as in an installed build.
set(BRAKK_CONTENT_MOUNT /content)
set(BRAKK_BUILD_CONTENT_MOUNT /content)
set(BRAKK_WEB_SITE "${CMAKE_BINARY_DIR}/site")

# The interface's two fonts cover every script DejaVu knows: 1.4 of the 4.5 MB of packed content,
# and four fifths of it compressed. The page gets them cut down to Latin letters, punctuation,
# currency signs, arrows, geometric shapes and a few other signs, which the game's texts keep to
# (the web test fails on a glyph the game asks for and the fonts lack).
find_program(BRAKK_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT BRAKK_PYFTSUBSET)
  message(FATAL_ERROR "The web build cuts its fonts down with pyftsubset (Debian's fonttools): install it with scripts/setup-web")
endif()
set(web_glyphs "U+0020-007E,U+00A0-017F,U+2000-206F,U+20A0-20CF,U+2122,U+2190-21FF,U+2212,U+2215,U+221E,U+2264,U+2265,U+25A0-25FF,U+2605,U+2606,U+2665,U+FFFD")
set(web_content "${CMAKE_BINARY_DIR}/web-content")
# The glyphs of the last cut, beside the packed folder: other glyphs cut the fonts again.
set(web_glyphs_cut "${CMAKE_BINARY_DIR}/web-fonts-glyphs.txt")
set(cut_glyphs "")
if(EXISTS "${web_glyphs_cut}")
  file(READ "${web_glyphs_cut}" cut_glyphs)
endif()
file(MAKE_DIRECTORY "${web_content}/Fonts")
foreach(font DejaVuSans DejaVuSans-Bold)
  set(full "${BRAKK_BUILD_CONTENT_DIR}/Fonts/${font}.ttf")
  set(cut "${web_content}/Fonts/${font}.ttf")
  if(NOT EXISTS "${cut}" OR "${full}" IS_NEWER_THAN "${cut}" OR NOT cut_glyphs STREQUAL web_glyphs)
    execute_process(COMMAND "${BRAKK_PYFTSUBSET}" "${full}" "--output-file=${cut}" "--unicodes=${web_glyphs}"
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "pyftsubset could not cut down ${full}: ${error}")
    endif()
  endif()
endforeach()
file(WRITE "${web_glyphs_cut}" "${web_glyphs}")
set(BRAKK_BUILD_CONTENT_DIR "${web_content}")

# The engine reports errors by exception (data files, shaders, a missing window); emscripten
# leaves exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The engine's sequences hand control from one coroutine straight to the next, which clang
# compiles to tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

find_package(SDL2 REQUIRED CONFIG PATHS "${BRAKK_WEB_DEPS}/lib/cmake/SDL2" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

set(bullet_libraries)
foreach(name BulletDynamics BulletCollision LinearMath)
  set(file "${BRAKK_WEB_DEPS}/lib/lib${name}.a")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "The web build of Bullet lacks ${file}: build it with scripts/web")
  endif()
  list(APPEND bullet_libraries "${file}")
endforeach()

# Header-only nlohmann-json joins by its own folder: /usr/include as a whole holds the desktop's
# C library headers, which are not the browser's.
set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
file(CREATE_LINK /usr/include/nlohmann "${web_include}/nlohmann" SYMBOLIC)

# Debian's libstb is a desktop library; the browser build compiles the stb implementations itself.
add_library(brakk_stb STATIC "${CMAKE_SOURCE_DIR}/src/web/StbImplementations.cpp")
target_include_directories(brakk_stb SYSTEM PUBLIC /usr/include/stb)

# Debian 12's emscripten keeps the coroutine library under std::experimental; src/web/compat
# gives it its standard header, and its clang warns each time it takes the old names.
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(brakk_platform INTERFACE)
target_include_directories(brakk_platform SYSTEM INTERFACE
  "${BRAKK_WEB_DEPS}/include/bullet" "${web_include}" "${CMAKE_SOURCE_DIR}/src/web/compat")
target_link_libraries(brakk_platform INTERFACE SDL2::SDL2 ${bullet_libraries} brakk_stb)
target_link_options(brakk_platform INTERFACE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -lopenal -lidbfs.js)

# The program TARGET as the page's brakk.js and brakk.wasm with the probe its checks read, the
# content packed into brakk.data, and the page itself: all in BRAKK_WEB_SITE.
function(brakk_web_program target)
  set(web "${CMAKE_SOURCE_DIR}/src/web")
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS "${BRAKK_CONTENT_DIR}/*" "${BRAKK_BUILD_CONTENT_DIR}/*")
  target_sources(${target} PRIVATE "${web}/PageProbe.cpp")
  set_target_properties(${target} PROPERTIES
    SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY "${BRAKK_WEB_SITE}"
    LINK_DEPENDS "${web}/storage.js;${content_files}")
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${BRAKK_CONTENT_DIR}@${BRAKK_CONTENT_MOUNT}"
    "SHELL:--preload-file ${BRAKK_BUILD_CONTENT_DIR}@${BRAKK_BUILD_CONTENT_MOUNT}"
    "SHELL:--pre-js ${web}/storage.js"
    -sEXPORTED_RUNTIME_METHODS=ccall)
  configure_file("${web}/index.html" "${BRAKK_WEB_SITE}/index.html" COPYONLY)
endfunction()
