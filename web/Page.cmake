# The web game: pelmora.html with its script, its WebAssembly and its packed content (pelmora.data,
# the build's res/ as /res). The page is web/shell.html; web/page.js runs before the game starts.

add_executable(pelmora ${PROJECT_SOURCE_DIR}/web/main.cpp ${PROJECT_SOURCE_DIR}/web/PageCalls.cpp)
target_link_libraries(pelmora PRIVATE pelmora_desktop)
set_target_properties(pelmora PROPERTIES SUFFIX ".html")
set(PELMORA_PAGE_FILES ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/page.js
  ${PROJECT_SOURCE_DIR}/web/backing.js)
target_link_options(pelmora PRIVATE
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  -sMINIFY_HTML=0 # the page stays as written (and Debian's emcc cannot call its minifier)
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=['FS','ENV','callMain','ccall']
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/backing.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/page.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/res@/res"
  "SHELL:--exclude-file ${CMAKE_BINARY_DIR}/res/.content-stamp"
  "SHELL:--exclude-file ${CMAKE_BINARY_DIR}/res/.art-stamp"
  "SHELL:--exclude-file ${CMAKE_BINARY_DIR}/res/web") # the page's icons, published beside it
# The site any static web host can serve (build-web/game/site): content-hashed names, brotli and gzip
# files beside each, the manifest, the icons and the service worker that plays it offline.
add_custom_command(TARGET pelmora POST_BUILD
  COMMAND ${PELMORA_NODE} ${PROJECT_SOURCE_DIR}/web/publish.mjs ${CMAKE_BINARY_DIR}
  COMMENT "Publishing the page into site/")
# The packed content changes with the art and the text: relink when either stamp moves.
set_target_properties(pelmora PROPERTIES LINK_DEPENDS
  "${PELMORA_PAGE_FILES};${CMAKE_BINARY_DIR}/res/.content-stamp;${CMAKE_BINARY_DIR}/res/.art-stamp")

# The web benchmark's page (bench/web/run.mjs builds it): the busy restaurant drawn in the browser.
add_executable(pelmora_busy EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/web/BusyPage.cpp)
target_include_directories(pelmora_busy PRIVATE ${PROJECT_SOURCE_DIR}/bench)
target_link_libraries(pelmora_busy PRIVATE pelmora_desktop)
add_dependencies(pelmora_busy pelmora_content pelmora_art)
set_target_properties(pelmora_busy PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(pelmora_busy PRIVATE -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=['FS']
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/backing.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/res@/res")
set_target_properties(pelmora_busy PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/backing.js)
