/*
 * Splits an HTTP or HTTPS URL into its parts with libcurl's URL parser and rejects other text.
 * Parse copies each part out of a temporary curl handle, so the result does not depend on that
 * handle. AbsoluteForm joins the stored parts again, while IsInvalidDomain works on a bare host
 * name and needs no parsed URL.
 */
#include "framework/net/http/HttpUrl.h"

#include <curl/curl.h>

#include <memory>

#include "engine/core/Errors.h"
#include "framework/net/http/AsciiText.h"

namespace TesselFramework::Http {

namespace {

using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;
using CurlText = std::unique_ptr<char, decltype(&curl_free)>;

// One part of the URL; empty when the URL has none.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    // curl_url_get hands over an allocated string, which must go back through curl_free once it is
    // copied.
    CurlText owned(text, curl_free);
    return owned.get();
}

}  // namespace

HttpUrl HttpUrl::Parse(const std::string& text) {
    UrlHandle url(curl_url(), curl_url_cleanup);
    if (!url) throw std::bad_alloc();
    const auto fail = [&text]() { return Engine::ArgumentError("not an HTTP or HTTPS URL: " + text); };
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) throw fail();
    HttpUrl parsed;
    parsed.scheme = Part(url.get(), CURLUPART_SCHEME);
    parsed.scheme = LowerAscii(parsed.scheme);
    parsed.host = Part(url.get(), CURLUPART_HOST);
    // libcurl may accept other schemes it supports, such as ftp, so the lowered scheme is checked
    // here too.
    if ((parsed.scheme != "http" && parsed.scheme != "https") || parsed.host.empty()) throw fail();
    parsed.port = Part(url.get(), CURLUPART_PORT);
    parsed.path = Part(url.get(), CURLUPART_PATH);
    if (parsed.path.empty()) parsed.path.push_back('/');
    parsed.query = Part(url.get(), CURLUPART_QUERY);
    parsed.full = Part(url.get(), CURLUPART_URL);
    return parsed;
}

std::string HttpUrl::AbsoluteForm() const {
    std::string form;
    form.reserve(scheme.size() + 3 + host.size() + path.size() + 1 + query.size());
    form.append(scheme).append("://").append(host).append(path);
    if (!query.empty()) form.append("?").append(query);
    return form;
}

bool IsInvalidDomain(std::string_view host) {
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    constexpr std::string_view kSuffix = ".invalid";
    // The suffix keeps its dot so that "notinvalid" does not match, while "a.INVALID." does once
    // its final dot is gone; the bare "invalid" needs this separate test.
    if (EqualsIgnoringCase(host, kSuffix.substr(1))) return true;
    return host.size() > kSuffix.size() &&
           EqualsIgnoringCase(host.substr(host.size() - kSuffix.size()), kSuffix);
}

}  // namespace TesselFramework::Http
