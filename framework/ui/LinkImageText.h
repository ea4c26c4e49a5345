#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Text.h"
#include "framework/ui/HrefInfo.h"
#include "lua/ScriptFunction.h"

namespace Engine {
class Image;
class PointerEventData;
}  // namespace Engine

namespace TesselFramework {

class ResourceManager;

// A text label with inline images and links in its text:
//   <quad name=SPRITE size=S width=W />  reserves an S × W by S place where
//       an image of the sprite SPRITE (loaded through the resource manager,
//       group `resGroup`) is placed;
//   <a href=TARGET>text</a>  shows the text underlined; a click on it raises
//       onHrefClick and the script's link function with TARGET.
// It also types its text out step by step (DOText).
class LinkImageText : public Engine::Text, public Engine::IPointerClickHandler {
public:
    LinkImageText() { m_frameCallbacks = true; }
    const char* ClassName() const override { return "LinkImageText"; }
    std::unique_ptr<Engine::Component> Clone() const override;
    void Start() override;

    // Marks the mesh dirty and places the inline images again.
    void SetVerticesDirty() override;

    void UpdateText(const std::string& text) { SetText(text); }
    // Types `text` out, one character (or one tag) every `seconds`, then
    // calls `function`.
    void DOText(const std::string& text, float seconds, TesselLua::ScriptFunction function);
    // Shows the whole text at once; with `call`, calls the completion function.
    void Complete(bool call);
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
    void AddLinkClickListener(TesselLua::ScriptFunction function) { LinkClickFunc = std::move(function); }

    // The target of the link under the pointer, or "".
    std::string GetClickTextName(const Engine::PointerEventData& eventData);
    void OnPointerClick(Engine::PointerEventData& eventData) override;

    const std::string& GetOutputText() const { return m_OutputText; }
    const std::string& GetShownText() const override { return m_OutputText; }
    const std::vector<HrefInfo>& GetHrefInfos() const { return m_HrefInfos; }
    // The image objects placed on quads, in quad order (disabled ones unused).
    std::vector<Engine::Image*> GetImages() const;

    Engine::Signal<std::string> m_OnHrefClick;
    TesselLua::ScriptFunction LinkClickFunc;
    std::string resGroup;
    bool isDOTextComplete = false;
    float doTextSpeed = 0.0f;
    TesselLua::ScriptFunction completeAction;
    bool isPause = false;

protected:
    void OnPopulateMesh(Engine::VertexHelper& vh) override;

private:
    struct PooledImage {
        Engine::Ref<Engine::Image> image;
        std::string spriteName;  // the name last loaded for it
    };

    std::string BuildOutputText(const std::string& text);
    void UpdateQuadImage();
    void FillPool();
    void PlaceImages(Engine::VertexHelper& vh);
    void AddUnderlines(Engine::VertexHelper& vh);
    const HrefInfo* HitLink(const Engine::PointerEventData& eventData, bool last);
    ResourceManager* FindResourceManager();

    Engine::Routine Typing();
    void TypeStep();

    std::string m_OutputText;
    std::vector<PooledImage> m_ImagesPool;
    std::vector<int> m_ImagesVertexIndex;
    std::vector<HrefInfo> m_HrefInfos;
    Engine::Ref<ResourceManager> rmgr;

    std::u32string currShowText;
    std::u32string targetShowText;
    int currShowIndex = 0;
    int currShowSubTextIndex = 0;
    Engine::RoutineHandle m_typing;
};

}  // namespace TesselFramework
