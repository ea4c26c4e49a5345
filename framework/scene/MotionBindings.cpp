// Script surface of the motion components that scripts drive: the head-look
// driver, the rope and the line renderer it draws with.
#include <memory>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "framework/scene/GazeAt.h"
#include "framework/scene/LineComponent.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;

// Passing the same member pointer twice makes a field both readable and writable with no code in
// between, as with startWidth and loop. The count goes through GetPositionCount and
// SetPositionCount instead, so a script's write to positionCount runs the renderer's own setter.
void BindLineRenderer(ScriptState& state) {
    using Engine::LineRenderer;
    Bind<LineRenderer>(state, "Engine.LineRenderer")
        .Base<Engine::Renderer>()
        .Property("positionCount", &LineRenderer::GetPositionCount, &LineRenderer::SetPositionCount)
        .Property("startWidth", &LineRenderer::startWidth, &LineRenderer::startWidth)
        .Property("endWidth", &LineRenderer::endWidth, &LineRenderer::endWidth)
        .Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::useWorldSpace)
        .Property("loop", &LineRenderer::loop, &LineRenderer::loop)
        .Method("SetPosition", &LineRenderer::SetPosition)
        .Method("GetPosition", &LineRenderer::GetPosition)
        .Method("GetPositions", &LineRenderer::GetPositions)
        .Method("SetPositions", [](LineRenderer& line, const std::vector<glm::vec3>& positions) {
            // The lambda pins the bound signature to one vector of points and returns nothing to
            // the script, whatever the member function itself accepts or returns.
            line.SetPositions(positions);
        });
}

// Of these properties, targetIkWeight is the one given a single accessor, so no setter is
// registered for it here, while ikWeight has both. The quoted strings are the names scripts use: a
// C++ field can be renamed freely as long as its string stays the same.
void BindGazeAt(ScriptState& state) {
    using TesselFramework::GazeAt;
    Bind<GazeAt>(state, "TesselFramework.GazeAt")
        .Base<Engine::Component>()
        .Property("lookAtTarget", &GazeAt::lookAtTarget, &GazeAt::lookAtTarget)
        .Property("leftHandTarget", &GazeAt::leftHandTarget, &GazeAt::leftHandTarget)
        .Property("rightHandTarget", &GazeAt::rightHandTarget, &GazeAt::rightHandTarget)
        .Property("leftFootTarget", &GazeAt::leftFootTarget, &GazeAt::leftFootTarget)
        .Property("rightFootTarget", &GazeAt::rightFootTarget, &GazeAt::rightFootTarget)
        .Property("degree", &GazeAt::degree, &GazeAt::degree)
        .Property("min_neck_height", &GazeAt::min_neck_height, &GazeAt::min_neck_height)
        .Property("max_neck_height", &GazeAt::max_neck_height, &GazeAt::max_neck_height)
        .Property("max_distance_gaze", &GazeAt::max_distance_gaze, &GazeAt::max_distance_gaze)
        .Property("checking", &GazeAt::checking, &GazeAt::checking)
        .Property("ikWeight", &GazeAt::ikWeight, &GazeAt::ikWeight)
        .Property("targetIkWeight", &GazeAt::targetIkWeight)
        .Property("ikLerpSpeed", &GazeAt::ikLerpSpeed, &GazeAt::ikLerpSpeed)
        .Property("animator", &GazeAt::animator, &GazeAt::animator)
        .Method("Trigger", &GazeAt::Trigger);
}

// Binds the particle type as well as the rope, because the rope's m_LineParticles hands particles
// to scripts. The particle's properties each take one accessor, as do segements, m_Line and
// m_LineParticles on the rope; the rope's other properties also get a setter.
void BindLineComponent(ScriptState& state) {
    using TesselFramework::LineParticle;
    Bind<LineParticle>(state, "TesselFramework.LineParticle")
        .Property("curPos", &LineParticle::curPos)
        .Property("oldPos", &LineParticle::oldPos)
        .Property("isFree", &LineParticle::isFree)
        .Property("bindTo", &LineParticle::bindTo);

    using TesselFramework::LineComponent;
    Bind<LineComponent>(state, "TesselFramework.LineComponent")
        .Base<Engine::Component>()
        .Property("m_EndPoint", &LineComponent::m_EndPoint, &LineComponent::m_EndPoint)
        .Property("m_LineMaterial", &LineComponent::m_LineMaterial, &LineComponent::m_LineMaterial)
        .Property("m_LineLength", &LineComponent::m_LineLength, &LineComponent::m_LineLength)
        .Property("m_TotalSegment", &LineComponent::m_TotalSegment, &LineComponent::m_TotalSegment)
        .Property("segements", &LineComponent::segements)
        .Property("m_LineWidth", &LineComponent::m_LineWidth, &LineComponent::m_LineWidth)
        .Property("m_VerletIterations", &LineComponent::m_VerletIterations,
                  &LineComponent::m_VerletIterations)
        .Property("m_SolverIterations", &LineComponent::m_SolverIterations,
                  &LineComponent::m_SolverIterations)
        .Property("m_Line", &LineComponent::m_Line)
        .Property("m_LineParticles", [](const LineComponent& rope) {
            // Copies: the rope rebuilds its particles when re-enabled.
            std::vector<std::shared_ptr<LineParticle>> particles;
            // Runs on each read of the property, so a script that loops should fetch the list once
            // and keep it. The shared pointers keep the copies alive after the rope has rebuilt
            // its own. The values are a snapshot: to see later movement the script must read the
            // property again. A rope without particles gives an empty list.
            for (const LineParticle& p : rope.m_LineParticles)
                particles.push_back(std::make_shared<LineParticle>(p));
            return particles;
        });
}

}  // namespace

// The macro body receives `state` and passes it to each binder in turn. A binder added to the
// namespace above does nothing until it is also called here.
TESSEL_LUA_BINDINGS(MotionBindings) {
    BindLineRenderer(state);
    BindGazeAt(state);
    BindLineComponent(state);
}
