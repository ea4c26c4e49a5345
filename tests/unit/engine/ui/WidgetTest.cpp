/*
 * Exercises the interactive widgets through simulated pointer and text input, comparing their
 * state and the events they raise. A widget sits on an image on the canvas, so presses find it by
 * position, and listeners collect what was reported in counters or vectors. Those records also
 * show what must stay silent: input that changes nothing leaves no entry. Listeners are added
 * before the actions under test, since earlier events would be missed.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/ObjectCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

class WidgetTest : public UiFixture {
protected:
    template <class W>
    W* MakeWidget(const std::string& name, glm::vec2 position, glm::vec2 size = {100, 40}) {
        // The image is what the pointer can hit; the widget on the same object then receives the
        // events.
        return MakeImage(name, canvasObject, position, size)->AddComponent<W>();
    }
    void Click(glm::vec2 p) {
        Down(p);
        Up(p);
    }
};

TEST_F(WidgetTest, AButtonClickRaisesOnClickOnlyWhileInteractable) {
    auto* button = MakeWidget<Engine::Button>("button", {0, 0});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TogglesFlipAndAGroupKeepsOneOn) {
    auto* group = canvasObject->AddComponent<Engine::ToggleGroup>();
    auto* a = MakeWidget<Engine::Toggle>("a", {-200, 0});
    auto* b = MakeWidget<Engine::Toggle>("b", {200, 0});
    std::vector<std::string> changes;
    a->onValueChanged.AddListener(
        [&](bool on) { changes.push_back(std::string("a=") + (on ? "on" : "off")); });
    b->onValueChanged.AddListener(
        [&](bool on) { changes.push_back(std::string("b=") + (on ? "on" : "off")); });
    Click(At(-200, 0));
    EXPECT_TRUE(a->IsOn());
    a->SetGroup(group);
    b->SetGroup(group);
    Click(At(200, 0));
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    Click(At(200, 0));  // the only one on stays on
    EXPECT_TRUE(b->IsOn());
    group->allowSwitchOff = true;
    Click(At(200, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
    a->SetIsOnWithoutNotify(true);
    // The group turns a off before b reports on. The repeated click on b and the silent set of a
    // leave no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"a=on", "a=off", "b=on", "b=off"}));
}

TEST_F(WidgetTest, ASliderFollowsThePointerAlongItsTrack) {
    auto* slider = MakeWidget<Engine::Slider>("slider", {0, 0}, {200, 20});
    Engine::RectTransform* fill = MakeRect("fill", slider->GetSceneObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    slider->SetFillRect(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track runs from -100 to 100, so -50 is 50 / 200 = 0.25 of it, or 2.5 of 10. In the same
    // way 52 gives 152 / 200 = 0.76, or 7.6, and a pointer past the end is held at 10.
    Down(At(-50, 0));  // a quarter along
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.5f);
    EXPECT_FLOAT_EQ(fill->GetAnchorMax().x, 0.25f);
    Move(At(52, 5));  // drags at once: sliders need no threshold
    EXPECT_FLOAT_EQ(slider->GetValue(), 7.6f);
    Move(At(500, 0));
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    Up(At(500, 0));
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    slider->SetDirection(Engine::Slider::Direction::RightToLeft);
    // Reversed, the same point counts from the right: 150 / 200 = 0.75 of the range.
    Down(At(-50, 0));
    EXPECT_FLOAT_EQ(slider->GetValue(), 8.0f);  // 7.5 rounded
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.6f, 10.0f, 3.0f, 8.0f}));
}

TEST_F(WidgetTest, ADropdownClampsItsValueAndShowsTheChoice) {
    auto* dropdown = MakeWidget<Engine::Dropdown>("dropdown", {0, 0});
    auto* caption =
        MakeImage("caption", dropdown->GetSceneObject(), {0, 0}, {10, 10})->AddComponent<Engine::Text>();
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"low", "mid", "high"});
    std::vector<int> values;
    dropdown->onValueChanged.AddListener([&](int v) { values.push_back(v); });
    dropdown->SetValue(2);
    EXPECT_EQ(caption->GetText(), "high");
    dropdown->SetValue(7);  // clamped, unchanged
    dropdown->SetValue(-1);
    EXPECT_EQ(caption->GetText(), "low");
    // 7 clamps to 2, which is already set, so nothing is reported; -1 clamps to 0, which is a
    // change.
    EXPECT_EQ(values, (std::vector<int>{2, 0}));
    Click(At(0, 0));
    EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(WidgetTest, AnInputFieldTakesTypingUpToItsLimitAndEndsEditing) {
    auto* field = MakeWidget<Engine::InputField>("field", {0, 0});
    auto* label = MakeImage("label", field->GetSceneObject(), {0, 0}, {10, 10})->AddComponent<Engine::Text>();
    field->SetTextComponent(label);
    field->SetCharacterLimit(4);
    std::vector<std::string> changed, ended;
    field->onValueChanged.AddListener([&](const std::string& t) { changed.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });

    field->ProcessText("ignored");  // not focused
    Click(At(0, 0));
    EXPECT_TRUE(field->IsFocused());
    // The limit counts characters, not bytes: this text is 4 characters but 8 bytes in UTF-8.
    field->ProcessText("名字ab");
    field->ProcessText("cd");  // over the limit
    EXPECT_EQ(field->GetText(), "名字ab");
    EXPECT_EQ(label->GetText(), "名字ab");
    // Two backspaces delete b and a, x is appended and the newline ends the edit. The changes of
    // one call are reported once, as the final text.
    field->ProcessText("\b\bx\n");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(changed, (std::vector<std::string>{"名字ab", "名字x"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"名字x"}));

    // Pressing elsewhere ends an edit too; numbers-only fields filter.
    field->contentType = Engine::InputField::ContentType::IntegerNumber;
    field->SetText("");
    Click(At(0, 0));
    // The letter is dropped and the leading minus kept. The click at 400 lies outside the 100-wide
    // field, so it ends the edit with -12.
    field->ProcessText("-1a2");
    Click(At(400, 0));
    EXPECT_EQ(ended.back(), "-12");
}

TEST_F(WidgetTest, ACopiedWidgetPointsIntoTheCopy) {
    auto* slider = MakeWidget<Engine::Slider>("slider", {0, 0}, {200, 20});
    Engine::RectTransform* fill = MakeRect("fill", slider->GetSceneObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    slider->SetFillRect(fill);
    slider->SetValue(0.5f);
    Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(*slider->GetSceneObject(), canvasObject);
    auto* copied = copy->GetComponent<Engine::Slider>();
    ASSERT_NE(copied, nullptr);
    // The copy's fill reference must lead to its own child; a pointer kept as it was would let the
    // copy drive the original's fill.
    EXPECT_EQ(copied->GetFillRect(), copy->FindChild("fill")->GetComponent<Engine::RectTransform>());
    EXPECT_FLOAT_EQ(copied->GetValue(), 0.5f);
}

}  // namespace
