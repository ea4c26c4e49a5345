#pragma once
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace TesselFramework {

// Where a recycling view's cells come from and go back to: the pool named
// after the template, made on first use.
class CellTemplateSource {
public:
    void SetTemplateName(const std::string& name);
    // An active cell, or null when the template cannot be pooled.
    Engine::SceneObject* GetObject();
    // Tells the cell's components ("ScrollCellReturn") and pools it.
    void ReturnObject(Engine::SceneObject* cell);
    // Clears the pool of every name this source ever had; the next
    // GetObject makes the pool again.
    void ClearPool();

    std::string templateName;
    std::vector<std::string> templateNameList;
    int poolSize = 5;
    bool inited = false;
};

}  // namespace TesselFramework
