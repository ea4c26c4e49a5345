/*
 * Ties libzip's error record to an object's lifetime; copying is barred because two copies would
 * release the same record.
 */
#pragma once
#include <zip.h>

#include <string>

namespace Engine {

// libzip's error record, released on every path.
class ZipError {
public:
    ZipError() { zip_error_init(&m_error); }
    explicit ZipError(int code) { zip_error_init_with_code(&m_error, code); }
    ~ZipError() { zip_error_fini(&m_error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;

    zip_error_t* Get() { return &m_error; }
    // The returned string is a copy, so it outlives the record.
    std::string Text() { return zip_error_strerror(&m_error); }

private:
    zip_error_t m_error;
};

}  // namespace Engine
