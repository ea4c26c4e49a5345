#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"
#include "framework/scene/CopiedReferences.h"
#include "framework/ui/Arrangement.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class ComponentFields;
class RectTransform;
class SceneObject;
class ScrollRect;
}  // namespace Engine

namespace TesselFramework {

class TableViewItem;

// What TableView and VariousTableView share: a scroll view's list whose
// rows a script fills through `updateFunc(row, dataIndex)`. Only the
// `viewCount` lines of the window have row objects; they are created one per
// frame by the fill routine and recycled through a pool while scrolling.
// The component sits on the scroll view's object; its content is the rect at
// "Viewport/Content" unless one is assigned.
class TableViewBase : public Engine::Component, public Engine::IEndDragHandler {
public:
    void Awake() override;
    // Reports the end of a scroll gesture once the position has settled.
    void Update() override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    // True, after logging what is missing, when the widget cannot work.
    bool CheckArgeIsNull();
    void SetDataCount(int count);

    void InitList(int count);
    virtual void UpdateViewList(int count) = 0;
    // Destroys every row and refills from the top.
    void ReLoad(int count);
    void ReloadData();
    // Positions are places in `listItem`, not data indexes.
    void ReloadData(int position);
    void AddItem(int dataIndex);
    void DelItem(int dataIndex);
    Engine::SceneObject* GetItem(int position) const;
    int IndexOf(const Engine::SceneObject* row) const;

    glm::vec3 GetLocalPositionByIndex(int dataIndex) const;
    float GetScrollPosition() const;
    void ScrollToPosition(float position);
    void SetScrollEndEvent(TesselLua::ScriptFunction function) { scrollEndFunc = std::move(function); }

    Arrangement arrangement = Arrangement::Vertical;
    int maxPerLine = 1;
    float cellWidthSpace = 0.0f;
    float cellHeightSpace = 0.0f;
    int viewCount = 5;
    int extraViewCount = 0;
    int marginLeft = 0;
    int marginTop = 0;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::RectTransform> content;
    Engine::Ref<Engine::SceneObject> itemTemplate;
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    int dataCount = 0;
    int curScrollPerLineIndex = -1;
    float offx = 0.0f;
    float offy = 0.0f;
    std::vector<Engine::Ref<TableViewItem>> listItem;
    std::deque<Engine::Ref<TableViewItem>> unUseItem;
    Engine::RoutineHandle co;
    TesselLua::ScriptFunction scrollEndFunc;
    bool needDetectDrag = false;
    glm::vec2 curPos{0.0f};
    glm::vec2 lastPos{0.0f};
    TesselLua::ScriptFunction updateFunc;

protected:
    // The first line of the window for the content's current position.
    virtual int GetCurScrollPerLineIndex() const = 0;
    virtual void SetUpdateContentSize() = 0;
    virtual bool ClampsScrollPosition() const = 0;
    virtual bool PlacesFirstRowAgain() const = 0;
    virtual std::unique_ptr<TableViewItem> NewItem() const = 0;

    // Editor settings, for scene files and copies.
    void ReadSettings(const Engine::ComponentFields& fields);
    void CopySettingsTo(TableViewBase& copy) const;

    // Stops the running fill routine and starts one at `line`.
    void StartFill(int line);
    void StartScrollTracking();
    void StopScrollTracking();
    // Destroys the last `count` live rows (fewer when there are fewer).
    void DestroyLastRows(int count);
    void SetContentLength(float length);
    int PerLine() const;
    glm::vec2 ContentSize() const;

private:
    Engine::Routine SetUpdateRectItem(int line);
    void CreateItem(int dataIndex);
    void SetPostion(TableViewItem& row);
    // Anchors and moves the row to its cell, without calling the script.
    void MoveToCell(TableViewItem& row) const;
    void AnchorToStart(Engine::RectTransform& rect) const;
    void OnValueChanged(glm::vec2 position);
    bool Shows(int dataIndex) const;
    void DropDeadRows();
    void DestroyAllRows();
    // Shifts the indexes of the live rows from `from` on by `delta` and
    // moves them to their new cells.
    void ShiftRows(int from, int delta);

    uint64_t m_fillGeneration = 0;
    // Set while the fill routine calls the script: a restart from inside
    // must not destroy the routine that is running.
    bool m_insideFill = false;
    CopiedReferences m_copies;
};

}  // namespace TesselFramework
