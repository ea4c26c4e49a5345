#pragma once
#include <string>
#include <vector>

#include "lua/ScriptFunction.h"

namespace Engine {
class RectTransform;
}

namespace TesselFramework {

// Fills a recycled cell with the data of one index.
class CellDataSource {
public:
    virtual ~CellDataSource() = default;
    virtual void ProvideData(Engine::RectTransform& cell, int index) = 0;

    TesselLua::ScriptFunction luaFunc;
};

// Hands the cell and the index to the script function; without one the
// cell stays as the pool gave it.
class CellIndexSource : public CellDataSource {
public:
    void ProvideData(Engine::RectTransform& cell, int index) override;
};

// Sends "ScrollCellContent" with the index's entry to the cell's
// components. An index past the array logs a warning and sends nothing.
class CellArraySource : public CellDataSource {
public:
    explicit CellArraySource(std::vector<std::string> objects) : objectsToFill(std::move(objects)) {}
    void ProvideData(Engine::RectTransform& cell, int index) override;

    std::vector<std::string> objectsToFill;
};

}  // namespace TesselFramework
