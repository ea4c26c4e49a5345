#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"

namespace Engine {

std::unique_ptr<Component> Animator::Clone() const {
    auto copy = std::make_unique<Animator>();
    copy->defaultState = defaultState;
    copy->m_speed = m_speed;
    return copy;
}

void Animator::Play(const std::string& stateName) {
    m_state = stateName;
    m_playing = true;
    m_stateTime = 0.0;
}

void Animator::Stop() {
    m_playing = false;
}

void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (m_playing) m_stateTime += GetEngine().GetTime().deltaTime * m_speed;
}

}  // namespace Engine
