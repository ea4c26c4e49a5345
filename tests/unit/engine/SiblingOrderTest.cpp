// Children keep an order that can be changed without hooks running.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"

namespace {

class SiblingOrderTest : public EngineFixture {
protected:
    // Joins the one-letter names in child order, so a whole arrangement compares as one string
    // such as "abcd".
    std::string Order() const {
        std::string names;
        for (const auto& child : parent->GetChildren()) names += child->GetName();
        return names;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        parent = engine->CreateSceneObject("P");
        for (const char* name : {"a", "b", "c", "d"}) engine->CreateSceneObject(name, parent);
    }
    Engine::SceneObject* parent = nullptr;
};

TEST_F(SiblingOrderTest, ChildrenMoveToTheirNewPlace) {
    Engine::SceneObject* c = parent->FindChild("c");
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    // Each move starts from the result of the one before. The index is the place held afterwards:
    // from "abdc", moving a to 2 gives "bdac". Moving d to 1 changes nothing as it is there
    // already, while 99 and -5 are clamped to the last and first place.
    const struct {
        const char* name;
        int index;
        const char* order;
    } moves[] = {
        {"c", 0, "cabd"}, {"c", 3, "abdc"},  {"a", 2, "bdac"},
        {"d", 1, "bdac"}, {"b", 99, "dacb"}, {"b", -5, "bdac"},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(std::string(m.name) + " to " + std::to_string(m.index));
        parent->FindChild(m.name)->SetSiblingIndex(m.index);
        EXPECT_EQ(Order(), m.order);
    }
    // From "bdac" this gives "cbda", and sending b to the end gives "cdab".
    parent->FindChild("c")->SetAsFirstSibling();
    parent->FindChild("b")->SetAsLastSibling();
    EXPECT_EQ(Order(), "cdab");
    parent->SetSiblingIndex(3);  // a root: nothing to move among
    EXPECT_EQ(parent->GetSiblingIndex(), 0);
}

}  // namespace
