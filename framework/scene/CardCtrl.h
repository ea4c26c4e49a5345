#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace TesselFramework {

// A two-sided card: child 0 is the back, child 1 the front. While the
// card's local z turn is within 90 degrees of upright the front child is
// shown, else hidden so the back shows through.
class CardCtrl : public Engine::Component {
public:
    enum class Toward { None = 0, Forward = 1, Back = 2 };

    const char* ClassName() const override { return "CardCtrl"; }
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CardCtrl>(); }

    Toward curToward = Toward::None;
    Engine::Ref<Engine::Transform> Back;
    Engine::Ref<Engine::Transform> Forward;

protected:
    void Start() override;
    void Update() override;

private:
    void Show(Toward side);
};

}  // namespace TesselFramework
