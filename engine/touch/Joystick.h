#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Engine {

class ComponentFields;

// An on-screen stick: a circle of `radius` pixels around `center` (screen
// coordinates, origin bottom left). A press inside the circle starts a move
// (onMoveStart); every frame while the pointer stays down, onMove reports
// the offset from the centre over the radius, clamped to the unit circle
// (x and y in [-1, 1]); the release ends the move (onMoveEnd). A press and a
// release within one frame give all three. Presses that start outside are
// ignored until the pointer is up again. Template fields: "center",
// "radius".
class Joystick : public Component {
public:
    const char* ClassName() const override { return "Joystick"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    glm::vec2 center{0.0f};
    float radius = 100.0f;

    Signal<> onMoveStart;
    Signal<float, float> onMove;
    Signal<> onMoveEnd;

    bool IsMoving() const { return m_moving; }
    // The last reported value; zero when not moving.
    glm::vec2 GetValue() const { return m_value; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void EndMove();

    bool m_moving = false;
    glm::vec2 m_value{0.0f};
};

}  // namespace Engine
