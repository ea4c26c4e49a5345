/*
 * Gives each object a process-wide id, counting up from 1, and clears its life token on
 * destruction, turning Refs null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<int64_t> g_nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : m_instanceId(g_nextInstanceId.fetch_add(1)),
      m_name(std::move(name)),
      m_life(std::make_shared<detail::Life>()) {}

Object::~Object() { m_life->alive = false; }

}  // namespace Engine
