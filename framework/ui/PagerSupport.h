#pragma once
#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

namespace TesselFramework {

// Steps the two pagers share.
namespace PagerSupport {

// A copy of `page`, active, named "page_{index}", under `content` at local
// scale 1.
Engine::SceneObject& CopyPage(const Engine::SceneObject& page, Engine::RectTransform& content, int index);

// The index of the entry nearest `value`, the first on ties; -1 when empty.
int Nearest(const std::vector<float>& positions, float value);

// Seconds since start-up in game time, as the pagers measure their delay.
double Now(const Engine::SceneObject& object);

}  // namespace PagerSupport

}  // namespace TesselFramework
