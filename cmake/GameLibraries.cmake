# The game's folders, each its own static library (see lqt_library), linked in the include order.
set(LQT_GAME_LIBRARIES app story legacy minigames ui services)

# services: shared state, the coin store, the Java bridge and its natives, remote configuration.
# The configuration documents are read with RapidJSON (header only); the server's host is a
# setting (LQT_APPCONFIG_HOST), its scheme and paths are fixed.
lqt_library(NAME services DIRS ${PROJECT_SOURCE_DIR}/services PUBLIC_INCLUDES ${PROJECT_SOURCE_DIR}
  LIBS engine)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/document.h REQUIRED)
target_include_directories(services SYSTEM PRIVATE ${RAPIDJSON_INCLUDE_DIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/services/AppConfigServer.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS LQT_APPCONFIG_HOST="${LQT_APPCONFIG_HOST}")

lqt_library(NAME ui DIRS ${PROJECT_SOURCE_DIR}/ui LIBS services)
lqt_library(NAME minigames DIRS ${PROJECT_SOURCE_DIR}/minigames LIBS ui)
lqt_library(NAME legacy DIRS ${PROJECT_SOURCE_DIR}/legacy LIBS minigames)
lqt_library(NAME story DIRS ${PROJECT_SOURCE_DIR}/story LIBS legacy)
# app: start-up and composition; its start hook hands the Java VM to the promotion SDK.
lqt_library(NAME app DIRS ${PROJECT_SOURCE_DIR}/app LIBS story quorbit)
