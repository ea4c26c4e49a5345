#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/vcam/CameraState.h"

namespace Engine {

class VirtualCamera;

// A component on a virtual camera's object that corrects the camera's state
// after each stage of its pipeline: after the body stage (the camera has
// placed itself) and after the aim stage (it has turned to its target).
// Extensions run in component order, while enabled and connected; an
// extension is connected from the start until DisconnectFromVirtualCamera.
class VirtualCameraExtension : public Component {
public:
    enum class Stage { Body, Aim };

    VirtualCameraExtension() { m_frameCallbacks = false; }
    const char* ClassName() const override { return "VirtualCameraExtension"; }

    // `deltaTime` is the frame's game time, or -1 when the camera has no
    // previous frame to continue from (it has just gone live), so damping
    // must not start from a stale state.
    virtual void PostPipelineStageCallback(VirtualCamera& vcam, Stage stage, CameraState& state,
                                           float deltaTime) = 0;

    // The virtual camera on this object; null when there is none.
    VirtualCamera* GetVirtualCamera() const;
    bool IsConnected() const { return m_connected; }
    void DisconnectFromVirtualCamera() { m_connected = false; }

protected:
    // What an extension keeps per virtual camera it serves.
    struct ExtraState {
        virtual ~ExtraState() = default;
    };
    // This camera's state of class T (an ExtraState), made on first use.
    template <class T>
    T& GetExtraState(const VirtualCamera& vcam) {
        std::unique_ptr<ExtraState>& slot = m_extraStates[InstanceOf(vcam)];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    // Every camera's state of class T, in no particular order.
    template <class T>
    std::vector<const T*> GetAllExtraStates() const {
        std::vector<const T*> out;
        for (const auto& [id, state] : m_extraStates) out.push_back(static_cast<const T*>(state.get()));
        return out;
    }

private:
    static int64_t InstanceOf(const VirtualCamera& vcam);

    bool m_connected = true;
    std::map<int64_t, std::unique_ptr<ExtraState>> m_extraStates;
};

}  // namespace Engine
