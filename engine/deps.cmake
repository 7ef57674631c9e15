# Outside libraries the engine links. Each module appends its own block.

# platform: property lists and the key-value store file (XML).
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
target_link_libraries(engine PUBLIC PkgConfig::PUGIXML)

# render: picture decoding and PNG encoding.
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
target_link_libraries(engine PUBLIC PkgConfig::SDL2_IMAGE)

# audio: playback through SDL2_mixer (brings SDL2).
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(engine PUBLIC PkgConfig::SDL2_MIXER)

# jni: the JDK's jni.h for the JNI utilities (the VM itself is handed in by the host).
target_link_libraries(engine PUBLIC lqt_jni_headers)

# render: text through SDL2_ttf, inline particle pictures through zlib.
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
find_package(ZLIB REQUIRED)
target_link_libraries(engine PUBLIC PkgConfig::SDL2_TTF ZLIB::ZLIB)

# http: the HTTP client's transfers (libcurl, OpenSSL flavour).
find_package(CURL REQUIRED)
target_link_libraries(engine PUBLIC CURL::libcurl)

# memory: mimalloc becomes the allocator of every program that links the engine (linking it
# replaces malloc and operator new). It keeps blocks of one size together in pages and frees
# without merging neighbours, so a large scene's teardown does not wait on memory for the C
# library's merging. Sanitizer builds leave it out (LQT_MIMALLOC, cmake/Options.cmake).
if(LQT_MIMALLOC)
  find_package(mimalloc REQUIRED)
  target_link_libraries(engine PUBLIC mimalloc)
endif()
