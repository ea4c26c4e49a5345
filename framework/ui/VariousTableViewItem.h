#pragma once
#include "framework/ui/TableViewItem.h"

namespace TesselFramework {

// The row marker of a VariousTableView.
class VariousTableViewItem : public TableViewItem {
public:
    const char* ClassName() const override { return "VariousTableViewItem"; }
};

}  // namespace TesselFramework
