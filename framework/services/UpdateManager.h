#pragma once
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "framework/core/TesselManager.h"
#include "framework/services/IUpdateTarget.h"

namespace TesselFramework {

// Calls listed script components once per frame, per physics step and per
// late pass. The lists exist from the manager's first frame; registering
// before then raises Engine::NullObjectError.
class UpdateManager : public TesselManager {
public:
    const char* ClassName() const override { return "UpdateManager"; }

    // Each list holds a component at most once.
    void AddUpdateTask(IUpdateTarget* scriptObj);
    void AddFixedUpdateTask(IUpdateTarget* scriptObj);
    void AddLateUpdateTask(IUpdateTarget* scriptObj);
    void RemoveUpdateTask(IUpdateTarget* scriptObj);
    void RemoveFixedUpdateTask(IUpdateTarget* scriptObj);
    void RemoveLateUpdateTask(IUpdateTarget* scriptObj);

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct Entry {
        IUpdateTarget* target;
        Engine::Ref<Engine::Object> life;  // the component behind the target
    };
    using List = std::optional<std::vector<Entry>>;

    static void Add(List& list, IUpdateTarget* scriptObj);
    static void Remove(List& list, IUpdateTarget* scriptObj);
    static void Dispatch(List& list, void (IUpdateTarget::*call)());

    List updateScriptList;
    List fixedUpdateScriptList;
    List lateUpdateScriptList;
};

}  // namespace TesselFramework
