# Every library comes from a Debian package installed by scripts/install-deps.sh.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8 libpcre2-16)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
find_package(PNG REQUIRED)
find_package(Freetype REQUIRED)
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
endif()

# asio is used standalone (header-only, no Boost).
add_library(tessel_asio INTERFACE)
target_compile_definitions(tessel_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED ASIO_DISABLE_STD_ALIGNED_ALLOC)
target_link_libraries(tessel_asio INTERFACE Threads::Threads)

# lua-cjson, linked statically and opened by the script VM as "cjson" and "cjson.safe".
# Its pkg-config file asks for PUC Lua's headers, which would clash with LuaJIT's, so the
# archive is found directly; it speaks the Lua 5.1 C API that LuaJIT provides.
find_library(LUA_CJSON_LIBRARY NAMES liblua5.1-cjson.a lua5.1-cjson REQUIRED)
add_library(tessel_lua_cjson INTERFACE)
target_link_libraries(tessel_lua_cjson INTERFACE ${LUA_CJSON_LIBRARY} PkgConfig::LUAJIT)
