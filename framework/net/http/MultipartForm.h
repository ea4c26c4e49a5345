#pragma once
#include <string>
#include <utility>
#include <vector>

namespace TesselFramework::Http {

// The pieces of a multipart/form-data body with text fields and one file
// part named "fileName". Keys, values and the file name go in unchanged.
class MultipartForm {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    explicit MultipartForm(std::string boundary) : m_boundary(std::move(boundary)) {}
    // "----" and the local time in 100-nanosecond ticks since the start of
    // year 1, in lowercase hexadecimal.
    static std::string MakeBoundary();
    // The ticks MakeBoundary uses at this moment.
    static long long LocalTicksNow();

    const std::string& Boundary() const { return m_boundary; }
    std::string ContentType() const { return "multipart/form-data; boundary=" + m_boundary; }
    // The opening line, each field followed by the opening line, and the
    // file part's headers: everything before the file's bytes.
    std::string Head(const Fields& fields, const std::string& fileName) const;
    // What follows the file's bytes.
    std::string Closing() const { return "\r\n--" + m_boundary + "--\r\n"; }

private:
    std::string m_boundary;
};

}  // namespace TesselFramework::Http
