#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace Engine {

class ComponentFields;

// An on-screen button over the screen rectangle `rect` (x, y, width,
// height in pixels, origin bottom left). A press inside fires onTouchDown;
// every frame while that press is held (the first one included) fires
// onPressed; the release, wherever it happens, fires onUp. `buttonName`
// tells the buttons apart ("A", "B"). Template fields: "buttonName", "rect".
class TouchButton : public Component {
public:
    const char* ClassName() const override { return "TouchButton"; }
    std::unique_ptr<Component> Clone() const override;
    void ReadFields(const ComponentFields& fields);

    std::string buttonName;
    glm::vec4 rect{0.0f, 0.0f, 100.0f, 100.0f};

    Signal<> onTouchDown;
    Signal<> onPressed;
    Signal<> onUp;

    bool IsPressed() const { return m_pressed; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release();

    bool m_pressed = false;
};

}  // namespace Engine
