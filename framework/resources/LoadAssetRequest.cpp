#include "framework/resources/LoadAssetRequest.h"

#include <cmath>
#include <limits>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/core/Errors.h"
#include "framework/resources/AssetBundleInfo.h"

namespace TesselFramework {

namespace {

int32_t ToInt32(int64_t value, const char* what) {
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        throw Engine::OverflowError(std::string(what) + " of " + std::to_string(value) +
                                    " bytes does not fit a 32-bit integer");
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t LoadAssetRequest::TotalSize() const {
    return ToInt32(totalSize, "total size");
}

int32_t LoadAssetRequest::GetLoadedSize() const {
    if (!asyncOp || asyncOp->IsDone()) return ToInt32(loadedSize, "loaded size");
    const float bundleSize = loadBundle ? static_cast<float>(loadBundle->fileSize) : 0.0f;
    // nearbyint rounds in the current mode, which is to nearest, halves to even.
    const float size = std::nearbyint(static_cast<float>(loadedSize) + asyncOp->GetProgress() * bundleSize);
    // 2^31 is the first float above the 32-bit range; NaN fails both tests.
    if (!(size >= -2147483648.0f && size < 2147483648.0f))
        throw Engine::OverflowError("loaded size of " + std::to_string(size) +
                                    " bytes does not fit a 32-bit integer");
    return static_cast<int32_t>(size);
}

}  // namespace TesselFramework
