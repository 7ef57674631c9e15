# Outside libraries and settings of the game library. Each module appends its own block.

# app: the remote configuration reads its documents with RapidJSON (header only). The host of its
# server is a build setting; the schemes and paths are fixed.
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
target_include_directories(game SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIR})
set(LQT_APPCONFIG_HOST "config.example.com" CACHE STRING "Host of the remote-configuration server")
set_property(SOURCE ${PROJECT_SOURCE_DIR}/services/AppConfigServer.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS LQT_APPCONFIG_HOST="${LQT_APPCONFIG_HOST}")

# app: the start hook hands the Java VM to the promotion SDK.
target_link_libraries(game PUBLIC quorbit)
