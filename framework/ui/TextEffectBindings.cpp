// Script surface of the text effects: link-and-image text, 3D text and its outline.
#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "framework/ui/LinkImageText.h"
#include "framework/ui/TextOutline.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"
#include "lua/ScriptState.h"

namespace {

using TesselFramework::LinkImageText;
using TesselFramework::TextOutline;

// Turns a null event from a script into a NullObjectError before anything dereferences it. The
// result refers to the object the caller's shared pointer owns, so it must not be kept longer than
// that pointer.
const Engine::PointerEventData& Required(const std::shared_ptr<Engine::PointerEventData>& data) {
    if (!data) throw Engine::NullObjectError("pointerEvent is null");
    return *data;
}

void BindTextMesh(TesselLua::ScriptState& state) {
    using Engine::TextMesh;
    // The data members are exposed directly, the same member pointer serving for reading and for
    // writing. `anchor` is the exception, because scripts see the enum as a plain integer and it
    // needs a conversion each way.
    TesselLua::Bind<TextMesh>(state, "Engine.TextMesh")
        .Base<Engine::Component>()
        .Property("text", &TextMesh::text, &TextMesh::text)
        .Property("fontSize", &TextMesh::fontSize, &TextMesh::fontSize)
        .Property("color", &TextMesh::color, &TextMesh::color)
        .Property("characterSize", &TextMesh::characterSize, &TextMesh::characterSize)
        .Property("lineSpacing", &TextMesh::lineSpacing, &TextMesh::lineSpacing)
        .Property("richText", &TextMesh::richText, &TextMesh::richText)
        .Property(
            "anchor", [](const TextMesh& t) { return static_cast<int>(t.anchor); },
            [](TextMesh& t, int anchor) {
                // The cast below would accept any integer, so the range is checked first. A value
                // such as 9 raises ArgumentError and leaves the old anchor in place.
                if (anchor < 0 || anchor > 8) throw Engine::ArgumentError("anchor must be 0 to 8");
                t.anchor = static_cast<Engine::TextAnchor>(anchor);
            });
}

void BindLinkImageText(TesselLua::ScriptState& state) {
    // `isDOTextComplete` and `outputText` are given a getter only, while `resGroup` and
    // `doTextSpeed` can also be set.
    TesselLua::Bind<LinkImageText>(state, "TesselFramework.LinkImageText")
        .Base<Engine::Text>()
        .Method("UpdateText", &LinkImageText::UpdateText)
        .Method("DOText", &LinkImageText::DOText)
        .Method("Complete", &LinkImageText::Complete)
        .Method("Pause", &LinkImageText::Pause)
        .Method("Resume", &LinkImageText::Resume)
        .Method("AddLinkClickListener", &LinkImageText::AddLinkClickListener)
        .Method("SetVerticesDirty", [](LinkImageText& t) { t.SetVerticesDirty(); })
        .Method("GetClickTextName",
                [](LinkImageText& t, const std::shared_ptr<Engine::PointerEventData>& data) {
                    return t.GetClickTextName(Required(data));
                })
        .Method("OnPointerClick",
                [](LinkImageText& t, const std::shared_ptr<Engine::PointerEventData>& data) {
                    // The handler works on a local copy, so whatever it changes in the event does
                    // not reach the object the script passed. A null event throws before the copy
                    // is made.
                    Engine::PointerEventData copy = Required(data);
                    t.OnPointerClick(copy);
                })
        .Property("isDOTextComplete", &LinkImageText::isDOTextComplete)
        .Property("resGroup", &LinkImageText::resGroup, &LinkImageText::resGroup)
        .Property("doTextSpeed", &LinkImageText::doTextSpeed, &LinkImageText::doTextSpeed)
        .Property("outputText", &LinkImageText::GetOutputText);
}

void BindTextOutline(TesselLua::ScriptState& state) {
    // Setting a property only stores the value. A new `outlineColor` shows after UpdateView, which
    // replaces its alpha with one derived from the text. `pixelSize`, `resolutionDependant` and
    // `doubleResolution` are read when Start places the outline, so scripts must set them before
    // that.
    TesselLua::Bind<TextOutline>(state, "TesselFramework.TextOutline")
        .Base<Engine::Component>()
        .Method("UpdateView", &TextOutline::UpdateView)
        .Property("pixelSize", &TextOutline::pixelSize, &TextOutline::pixelSize)
        .Property("outlineColor", &TextOutline::outlineColor, &TextOutline::outlineColor)
        .Property("resolutionDependant", &TextOutline::resolutionDependant, &TextOutline::resolutionDependant)
        .Property("doubleResolution", &TextOutline::doubleResolution, &TextOutline::doubleResolution);
}

}  // namespace

// The macro supplies `state`, and each function registers one class in it.
TESSEL_LUA_BINDINGS(TextEffectBindings) {
    BindTextMesh(state);
    BindLinkImageText(state);
    BindTextOutline(state);
}
