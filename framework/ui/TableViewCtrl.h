#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/ComponentFields.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/GUI.h"
#include "framework/scene/CopiedReferences.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class SceneObject;
class Tween;
}  // namespace Engine

namespace TesselFramework {

// A single line of equal cells in a scroll view (one column, or one row when
// the scroll view scrolls horizontally). It keeps as many cell objects as
// fit in the view plus one and reuses them as a ring while the content
// moves; `cellUpdateFunc(cell, dataIndex)` runs only when a cell is given
// another data index. Set up in this order: Init, SetCellObject,
// SetCellUpdateFunc, SetNumberOfCellsInTableView, ReloadData.
class TableViewCtrl : public Engine::Component {
public:
    const char* ClassName() const override { return "TableViewCtrl"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;
    // Places the cells when the content has moved.
    void LateUpdate() override;

    void Init();
    void SetCellObject(Engine::SceneObject* cellTemplate) { cell = cellTemplate; }
    void SetCellUpdateFunc(TesselLua::ScriptFunction function) { cellUpdateFunc = std::move(function); }
    void SetNumberOfCellsInTableView(int count) { cellNum = count; }
    // Sizes the content and the ring of cells for the count and refills every cell.
    void ReloadData();
    // Scrolls so the cell of `index` (clamped) is at the view's start, or as
    // far as the content allows, then calls `function(index)`.
    void ScrollToIndex(int index, float seconds, TesselLua::ScriptFunction function);
    // The data index the cell shows; -1 for an object that is not a cell.
    int GetItemOfIndex(const Engine::SceneObject* cellObject) const;
    float GetContentOffset() const;

    Engine::Ref<Engine::SceneObject> content;
    bool Herizontal = false;
    bool haveLoadData = false;
    Engine::Ref<Engine::SceneObject> cell;
    int cellNum = 0;
    glm::vec2 cellSize{0.0f};
    int numOfCellsShowInView = 0;
    int cellShowStartIndex = 0;
    int cellShowEndIndex = -1;
    std::vector<Engine::Ref<Engine::SceneObject>> itemList;
    TesselLua::ScriptFunction cellUpdateFunc;
    Engine::Rect viewRect;
    std::unordered_map<const Engine::SceneObject*, int> createdItemIndexList;
    glm::vec3 contentPrePos{0.0f};

private:
    void UpdateTableView();
    void CalculateCellsIndexShowInView();
    float CellLength() const { return Herizontal ? cellSize.x : cellSize.y; }
    std::shared_ptr<Engine::Tween> m_scroll;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
