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
if(NOT TARGET glm::glm)
    add_library(glm::glm INTERFACE IMPORTED)
endif()

# asio is used standalone (header-only, no Boost).
add_library(tessel_asio INTERFACE)
target_compile_definitions(tessel_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(tessel_asio INTERFACE Threads::Threads)

# Where the lua-cjson module lives (opened by the script VM).
find_file(LUA_CJSON_MODULE cjson.so PATHS /usr/lib/x86_64-linux-gnu/lua/5.1 /usr/lib/aarch64-linux-gnu/lua/5.1
          /usr/lib/lua/5.1 NO_DEFAULT_PATH)
