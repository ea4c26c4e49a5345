/*
 * Keeps the most recently built loader in one atomic pointer and serves script bytes from
 * FileUtils. The key is made on first request and then kept.
 */
#include "framework/io/TesselLuaFileUtils.h"

#include <atomic>

#include "framework/core/AppConst.h"
#include "framework/io/CodecUtil.h"
#include "framework/io/FileUtils.h"

namespace TesselFramework {

namespace {

std::atomic<TesselLuaFileUtils*> g_loader{nullptr};

}  // namespace

TesselLuaFileUtils::TesselLuaFileUtils() {
    g_loader.store(this);
}

TesselLuaFileUtils::~TesselLuaFileUtils() {
    TesselLuaFileUtils* self = this;
    // Clears the pointer only while it still names this object, so destroying an older loader
    // leaves a newer one in use.
    g_loader.compare_exchange_strong(self, nullptr);
}

TesselLuaFileUtils* TesselLuaFileUtils::Instance() {
    return g_loader.load();
}

std::optional<std::vector<std::uint8_t>> TesselLuaFileUtils::ReadFile(const std::string& fileName) {
    return FileUtils::ReadLuaFileBytes(fileName);
}

const std::string& TesselLuaFileUtils::AesKey() {
    if (!m_aesKey) m_aesKey = CodecUtil::getBaseKey(AppConst::LuaAesBaseNum);
    return *m_aesKey;
}

}  // namespace TesselFramework
