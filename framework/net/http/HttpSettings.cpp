/*
 * Keeps two process-wide settings in file-level variables: the path under a mutex, since a string
 * must not be read while another thread assigns it, and the port in an atomic.
 */
#include "framework/net/http/HttpSettings.h"

#include <atomic>
#include <mutex>

namespace TesselFramework::Http {

namespace {

std::mutex g_lock;  // guards g_caFile
std::string g_caFile;
std::atomic<int> g_tlsPort{HttpSettings::kDefaultTlsPort};

}  // namespace

std::string HttpSettings::TrustedCaFile() {
    std::lock_guard lock(g_lock);
    return g_caFile;
}

void HttpSettings::SetTrustedCaFile(std::string path) {
    std::lock_guard lock(g_lock);
    g_caFile = std::move(path);
}

int HttpSettings::TlsPort() {
    return g_tlsPort.load();
}

void HttpSettings::SetTlsPort(int port) {
    g_tlsPort.store(port);
}

}  // namespace TesselFramework::Http
