#pragma once
#include <memory>

#include <glm/vec2.hpp>

#include "framework/ui/TableViewBase.h"

namespace TesselFramework {

// A virtualised list of equal cells, `maxPerLine` to a line: rows in a
// vertical list, columns in a horizontal one. See TableViewBase.
class TableView : public TableViewBase {
public:
    const char* ClassName() const override { return "TableView"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // Fields: "arrangement" (0 horizontal, 1 vertical), "maxPerLine",
    // "cellWidthSpace", "cellHeightSpace", "viewCount", "extraViewCount",
    // "marginLeft", "marginTop", "viewMaxCount".
    void ReadFields(const Engine::ComponentFields& fields);
    void Awake() override;

    void InitTableView(Engine::SceneObject* rowTemplate, int count, TesselLua::ScriptFunction function);
    void UpdateViewList(int count) override;

    int viewMaxCount = 0;
    glm::vec2 scrollRectSize{0.0f};

protected:
    int GetCurScrollPerLineIndex() const override;
    void SetUpdateContentSize() override;
    bool ClampsScrollPosition() const override { return true; }
    bool PlacesFirstRowAgain() const override { return true; }
    std::unique_ptr<TableViewItem> NewItem() const override;
};

}  // namespace TesselFramework
