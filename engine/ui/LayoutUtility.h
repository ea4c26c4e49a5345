#pragma once

namespace Engine {

class RectTransform;

// The sizes layout elements report for a rect: of every enabled element on
// its object, the highest layout priority wins, and among equals the
// largest value; unset (negative) values are skipped; 0 when none is set.
// Preferred sizes are at least the minimum sizes.
namespace LayoutUtility {

float GetMinWidth(const RectTransform& rect);
float GetPreferredWidth(const RectTransform& rect);
float GetFlexibleWidth(const RectTransform& rect);
float GetMinHeight(const RectTransform& rect);
float GetPreferredHeight(const RectTransform& rect);
float GetFlexibleHeight(const RectTransform& rect);
// By axis: 0 horizontal, 1 vertical.
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);

}  // namespace LayoutUtility
}  // namespace Engine
