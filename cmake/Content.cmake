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

# Runs once every target exists: the packer (tools/tablepack) packs every table
# source; the game and the tests that read the asset wait for it.
function(km_content_rules)
  if(NOT TARGET km_tablepack)
    return()
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/tables/*.json)
  list(SORT _sources)
  # Relative paths, so that the packer's reports name assets/tables/<file>.
  set(_args)
  foreach(_s ${_sources})
    file(RELATIVE_PATH _r ${PROJECT_SOURCE_DIR} ${_s})
    list(APPEND _args ${_r})
  endforeach()
  set(_out ${CMAKE_BINARY_DIR}/StreamingAssets/${KM_TABLES_ASSET})
  add_custom_command(OUTPUT ${_out}
    COMMAND km_tablepack --out ${_out} ${_args}
    DEPENDS km_tablepack ${_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Packing the table content"
    VERBATIM)
  add_custom_target(km_table_content ALL DEPENDS ${_out})
  # Tests find the packer by its build path (compiled in: it does not depend on the test's environment).
  if(TARGET test_tools)
    target_compile_definitions(test_tools PRIVATE KM_TABLEPACK_EXE="$<TARGET_FILE:km_tablepack>")
  endif()
  foreach(_t kestrelmoor test_foundation test_tools test_app test_scene test_screens test_dungeon test_content
             test_battle km_bench)
    if(TARGET ${_t})
      add_dependencies(${_t} km_table_content)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL km_content_rules)

# Level configurations: tools/levelpack packs assets/levels/*.json into one
# asset beside the table content (its file name is Config::LvConfigs::ASSET).
function(km_level_rules)
  if(NOT TARGET km_levelpack)
    return()
  endif()
  file(GLOB _sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/levels/*.json)
  list(SORT _sources)
  set(_args)
  foreach(_s ${_sources})
    file(RELATIVE_PATH _r ${PROJECT_SOURCE_DIR} ${_s})
    list(APPEND _args ${_r})
  endforeach()
  set(_out ${CMAKE_BINARY_DIR}/StreamingAssets/levels.json)
  add_custom_command(OUTPUT ${_out}
    COMMAND km_levelpack --out ${_out} ${_args}
    DEPENDS km_levelpack ${_sources}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Packing the level configurations"
    VERBATIM)
  add_custom_target(km_level_content ALL DEPENDS ${_out})
  if(TARGET test_foundation)
    target_compile_definitions(test_foundation PRIVATE KM_LEVELPACK_EXE="$<TARGET_FILE:km_levelpack>")
  endif()
  foreach(_t kestrelmoor test_foundation test_app test_scene test_screens test_dungeon test_content test_battle
             km_bench)
    if(TARGET ${_t})
      add_dependencies(${_t} km_level_content)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL km_level_rules)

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
