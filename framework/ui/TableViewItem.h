#pragma once
#include "engine/core/Component.h"

namespace TesselFramework {

// Marks a row object of a TableView with the data index it shows; -1 while
// the row waits in the pool. Not copied with its object: a copy of a row is
// not a row of the table.
class TableViewItem : public Engine::Component {
public:
    TableViewItem() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "TableViewItem"; }

    int Index = -1;
};

}  // namespace TesselFramework
