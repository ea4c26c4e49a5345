#pragma once
#include <memory>

#include "framework/ui/TableViewBase.h"

namespace TesselFramework {

// A TableView whose content length follows the rows' own sizes, line by
// line, while the rows stay on the grid of the template's size. Line k is
// as long as the longest live row showing an entry of it (its height in a
// vertical list, its width in a horizontal one), or the template's cell
// where no live row shows it. The scroll position is taken unclamped, so an
// overscroll past the start counts lines too.
class VariousTableView : public TableViewBase {
public:
    const char* ClassName() const override { return "VariousTableView"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    // The fields of TableView but "viewMaxCount".
    void ReadFields(const Engine::ComponentFields& fields) { ReadSettings(fields); }

    void InitVariousTableView(Engine::SceneObject* rowTemplate, int count,
                              TesselLua::ScriptFunction function);
    void UpdateViewList(int count) override;

protected:
    int GetCurScrollPerLineIndex() const override;
    void SetUpdateContentSize() override;
    bool ClampsScrollPosition() const override { return false; }
    bool PlacesFirstRowAgain() const override { return false; }
    std::unique_ptr<TableViewItem> NewItem() const override;

private:
    float MeasureLine(int line) const;
};

}  // namespace TesselFramework
