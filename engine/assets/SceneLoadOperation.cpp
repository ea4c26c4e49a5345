#include "engine/assets/SceneLoadOperation.h"

namespace Engine {

namespace {
// Reading the file is most of the work; building the scene the rest.
constexpr float kReadShare = 0.9f;
}  // namespace

float SceneLoadOperation::GetProgress() const {
    if (m_activated) return 1.0f;
    return m_request ? kReadShare * m_request->GetProgress() : kReadShare;
}

}  // namespace Engine
