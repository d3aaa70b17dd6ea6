# Table content: the cipher settings and the rule that packs assets/tables into
# the enciphered content asset under the build's streaming assets.
#
# The cipher's password and salt come from config/cipher.json; override them
# with -DKM_CIPHER_PASSWORD=... and -DKM_CIPHER_SALT=<32 hex digits>.

set(KM_CIPHER_CONFIG ${PROJECT_SOURCE_DIR}/config/cipher.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KM_CIPHER_CONFIG})
file(READ ${KM_CIPHER_CONFIG} _km_cipher_json)
if(NOT DEFINED KM_CIPHER_PASSWORD)
  string(JSON KM_CIPHER_PASSWORD GET "${_km_cipher_json}" password)
endif()
if(NOT DEFINED KM_CIPHER_SALT)
  string(JSON KM_CIPHER_SALT GET "${_km_cipher_json}" salt)
endif()
if(KM_CIPHER_PASSWORD STREQUAL "")
  message(FATAL_ERROR "KM_CIPHER_PASSWORD is empty (config/cipher.json \"password\")")
endif()
string(LENGTH "${KM_CIPHER_SALT}" _km_salt_len)
if(NOT _km_salt_len EQUAL 32 OR NOT KM_CIPHER_SALT MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "KM_CIPHER_SALT must be 16 bytes written as 32 hex digits")
endif()

# The content asset's file name inside the streaming-assets folder.
set(KM_TABLES_ASSET "tables.kmdb")

# Settings reach the code as byte arrays, so no character of the password needs quoting.
string(HEX "${KM_CIPHER_PASSWORD}" _km_pw_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _km_pw_bytes "${_km_pw_hex}")
string(TOLOWER "${KM_CIPHER_SALT}" _km_salt_hex)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _km_salt_bytes "${_km_salt_hex}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/settings/ContentSettings.h CONTENT
"#pragma once
// Generated at configure time from config/cipher.json and cmake/Content.cmake.
namespace settings {
inline constexpr unsigned char CIPHER_PASSWORD_UTF8[] = {${_km_pw_bytes}};
inline constexpr unsigned char CIPHER_SALT[16] = {${_km_salt_bytes}};
inline constexpr char TABLES_ASSET[] = \"${KM_TABLES_ASSET}\";
}  // namespace settings
" @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)

# km_content_needed_by(<content target> <target>...): each target that exists
# waits for the content to be packed.
function(km_content_needed_by CONTENT)
  foreach(_t ${ARGN})
    if(TARGET ${_t})
      add_dependencies(${_t} ${CONTENT})
    endif()
  endforeach()
endfunction()

# km_pack_rule(<content target> TOOL <packer> SOURCES <folder under assets/>
#              ASSET <file in StreamingAssets> COMMENT <text>
#              TEST <test target> EXE_DEFINE <name> NEEDED_BY <target>...)
# The packer packs every assets/<folder>/*.json into the asset; the test gets
# the packer's build path compiled in (so it does not depend on the test's
# environment), and the targets that read the asset wait for it.
function(km_pack_rule CONTENT)
  cmake_parse_arguments(P "" "TOOL;SOURCES;ASSET;COMMENT;TEST;EXE_DEFINE" "NEEDED_BY" ${ARGN})
  if(NOT TARGET ${P_TOOL})
    return()
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/${P_SOURCES}/*.json)
  list(SORT _sources)
  # Relative paths, so that the packer's reports name assets/<folder>/<file>.
  set(_args)
  foreach(_s ${_sources})
    file(RELATIVE_PATH _r ${PROJECT_SOURCE_DIR} ${_s})
    list(APPEND _args ${_r})
  endforeach()
  set(_out ${CMAKE_BINARY_DIR}/StreamingAssets/${P_ASSET})
  add_custom_command(OUTPUT ${_out}
    COMMAND ${P_TOOL} --out ${_out} ${_args}
    DEPENDS ${P_TOOL} ${_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "${P_COMMENT}"
    VERBATIM)
  add_custom_target(${CONTENT} ALL DEPENDS ${_out})
  if(TARGET ${P_TEST})
    target_compile_definitions(${P_TEST} PRIVATE ${P_EXE_DEFINE}="$<TARGET_FILE:${P_TOOL}>")
  endif()
  km_content_needed_by(${CONTENT} ${P_NEEDED_BY})
endfunction()

# Runs once every target exists. The table packer (tools/tablepack) packs every
# table source into the enciphered content asset; tools/levelpack packs the
# level configurations into one asset beside it (its file name is
# Config::LvConfigs::ASSET).
function(km_content_rules)
  km_pack_rule(km_table_content TOOL km_tablepack SOURCES tables ASSET ${KM_TABLES_ASSET}
    COMMENT "Packing the table content" TEST test_tools EXE_DEFINE KM_TABLEPACK_EXE
    NEEDED_BY kestrelmoor kestrelmoor-soak test_foundation test_tools test_app test_scene test_screens test_dungeon test_content
              test_battle km_bench)
  km_pack_rule(km_level_content TOOL km_levelpack SOURCES levels ASSET levels.json
    COMMENT "Packing the level configurations" TEST test_foundation EXE_DEFINE KM_LEVELPACK_EXE
    NEEDED_BY kestrelmoor kestrelmoor-soak test_foundation test_app test_scene test_screens test_dungeon test_content test_battle
              km_bench)
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL km_content_rules)

# The platform SDK's client identifier, the default of the game's setting
# (config/platform.json "clientId"; override with -DKM_PLATFORM_CLIENT_ID=...).
set(KM_PLATFORM_CONFIG ${PROJECT_SOURCE_DIR}/config/platform.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KM_PLATFORM_CONFIG})
if(NOT DEFINED KM_PLATFORM_CLIENT_ID)
  file(READ ${KM_PLATFORM_CONFIG} _km_platform_json)
  string(JSON KM_PLATFORM_CLIENT_ID GET "${_km_platform_json}" clientId)
endif()
if(NOT KM_PLATFORM_CLIENT_ID MATCHES "^[A-Za-z0-9]+$")
  message(FATAL_ERROR "KM_PLATFORM_CLIENT_ID must be letters and digits (config/platform.json \"clientId\")")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/settings/PlatformSettings.h CONTENT
"#pragma once
// Generated at configure time from config/platform.json and cmake/Content.cmake.
namespace settings {
inline constexpr char PLATFORM_CLIENT_ID[] = \"${KM_PLATFORM_CLIENT_ID}\";
}  // namespace settings
" @ONLY)
