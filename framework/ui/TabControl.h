#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "framework/ui/TabControlEntry.h"
#include "lua/ScriptFunction.h"

namespace TesselFramework {

// A row of tab buttons, each with a panel. Selecting a tab shows its panel,
// hides the others, disables its own button and calls the script's select
// function with the tab's index. Buttons get their click listener on the
// first frame, so entries added later are selected by script only.
class TabControl : public Engine::Component {
public:
    const char* ClassName() const override { return "TabControl"; }
    void Start() override;

    void AddEntry(const TabControlEntry& entry) { entries.push_back(entry); }
    // Indexes outside the entries select nothing.
    void SetSelectTab(int index);
    void SelectHandler(TesselLua::ScriptFunction function) { callFun = std::move(function); }
    void SelectTab(int index);

    std::vector<TabControlEntry> entries;
    int defaultSelectIndex = 0;
    TesselLua::ScriptFunction callFun;

private:
    bool IsValidIndex(int index) const { return index >= 0 && index < static_cast<int>(entries.size()); }
};

}  // namespace TesselFramework
