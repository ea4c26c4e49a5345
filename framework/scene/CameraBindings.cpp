// Script surface of drawing: cameras, renderers and their materials,
// textures and sprites, scene-wide render settings, virtual cameras and
// screen capture.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Shader.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/Errors.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/vcam/LensSettings.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraBrain.h"
#include "framework/scene/ScreenshotHelper.h"
#include "lua/BindingRegistry.h"
#include "lua/ClassBinder.h"

namespace {

using TesselLua::Bind;
using TesselLua::ScriptState;

// Looked up on each access and not kept, so a script reaches the settings of the engine that is
// current at the time of the call.
Engine::RenderSettings& Settings() {
    return Engine::Engine::Current().GetSystem<Engine::RenderSettings>();
}

// Empty tag types: Bind is keyed by a C++ type, and these give the four constant tables a type of
// their own. They hold no data and are not instantiated here.
struct FogModeConstants {};
struct ClearFlagsConstants {};
struct TextureFormatConstants {};
struct BlendStyleConstants {};

// Binds the camera class and its clear-flag constants. Plain fields pass the same member pointer
// twice, as getter and as setter, while aspect, pixelWidth and pixelHeight pass a getter alone and
// so have no setter here. The main camera and the camera list are asked of the current engine at
// each call, so a script sees cameras that came or went since the last one.
void BindCamera(ScriptState& state) {
    using Engine::Camera;
    Bind<Camera>(state, "Engine.Camera")
        .Base<Engine::Component>()
        .StaticProperty("main", [] { return Camera::GetMain(Engine::Engine::Current()); })
        .Static("GetAllCameras", [] { return Camera::GetAllCameras(Engine::Engine::Current()); })
        .Property("fieldOfView", &Camera::fieldOfView, &Camera::fieldOfView)
        .Property("orthographic", &Camera::orthographic, &Camera::orthographic)
        .Property("orthographicSize", &Camera::orthographicSize, &Camera::orthographicSize)
        .Property("nearClipPlane", &Camera::nearClipPlane, &Camera::nearClipPlane)
        .Property("farClipPlane", &Camera::farClipPlane, &Camera::farClipPlane)
        .Property("depth", &Camera::depth, &Camera::depth)
        .Property("cullingMask", &Camera::cullingMask, &Camera::cullingMask)
        .Property(
            "clearFlags", [](const Camera& c) { return static_cast<int>(c.clearFlags); },
            [](Camera& c, int flags) {
                // Checked before the cast, because static_cast would turn an out-of-range int into
                // the enum without complaint. A 0 or a 5 raises here and leaves the camera's flags
                // as they were.
                if (flags < 1 || flags > 4) throw Engine::ArgumentError("clearFlags must be 1..4");
                c.clearFlags = static_cast<Engine::CameraClearFlags>(flags);
            })
        .Property("backgroundColor", &Camera::backgroundColor, &Camera::backgroundColor)
        .Property("layerCullDistances", &Camera::GetLayerCullDistances, &Camera::SetLayerCullDistances)
        .Property("aspect", &Camera::GetAspect)
        .Property("pixelWidth", &Camera::GetPixelWidth)
        .Property("pixelHeight", &Camera::GetPixelHeight)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay);

    // The clearFlags property passes these numbers through plain casts, so this table, the
    // engine's enum and the 1..4 check have to change together.
    Bind<ClearFlagsConstants>(state, "Engine.CameraClearFlags")
        .Constant("Skybox", 1)
        .Constant("SolidColor", 2)
        .Constant("Depth", 3)
        .Constant("Nothing", 4);
}

// Binds materials, shader globals, textures and sprites. The New functions return shared pointers,
// so ownership of a new material or texture can be shared between the script and whatever it is
// assigned to. The vertical flip between script and texture rows is made in GetPixel and in the
// sprite's rect getter; ReadPixels and Sprite.Create pass their rectangles on as given.
void BindAssets(ScriptState& state) {
    using Engine::Material;
    // Every material made by New gets the object name "Material"; the argument is the shader's
    // name. That name can be read back through shaderName, which has no setter.
    Bind<Material>(state, "Engine.Material")
        .Base<Engine::Object>()
        .Static(
            "New",
            [](const std::string& shaderName) { return std::make_shared<Material>("Material", shaderName); })
        .Property("shaderName", &Material::GetShaderName)
        .Method("HasProperty", &Material::HasProperty)
        .Method("GetFloat", &Material::GetFloat)
        .Method("SetFloat", &Material::SetFloat)
        .Method("GetColor", &Material::GetColor)
        .Method("SetColor", &Material::SetColor)
        .Method("GetVector", &Material::GetVector)
        .Method("SetVector", &Material::SetVector)
        .Method("GetTexture", &Material::GetTexture)
        .Method("SetTexture",
                [](Material& m, const std::string& name, std::shared_ptr<Engine::Texture2D> texture) {
                    // The lambda holds its own copy of the pointer and can move it on.
                    m.SetTexture(name, std::move(texture));
                });

    using Engine::Shader;
    // The float and vector globals go through lambdas that fix the key to a string name.
    // SetGlobalColor is bound directly, and this table has no getter to match it.
    Bind<Shader>(state, "Engine.Shader")
        .Base<Engine::Object>()
        .Static("PropertyToID", &Shader::PropertyToID)
        .Static("SetGlobalFloat",
                [](const std::string& name, float value) { Shader::SetGlobalFloat(name, value); })
        .Static("GetGlobalFloat", [](const std::string& name) { return Shader::GetGlobalFloat(name); })
        .Static("SetGlobalVector",
                [](const std::string& name, const glm::vec4& value) { Shader::SetGlobalVector(name, value); })
        .Static("GetGlobalVector", [](const std::string& name) { return Shader::GetGlobalVector(name); })
        .Static("SetGlobalColor", &Shader::SetGlobalColor);

    using Engine::Texture2D;
    // New is bound with two argument lists; the short one leaves format and mip chain to the
    // constructor. GetPixel mirrors the row and scales the channels to 0..1: in a texture 64 rows
    // high, script row 0 reads stored row 63, and a channel value of 255 comes back as 1.0.
    Bind<Texture2D>(state, "Engine.Texture2D")
        .Base<Engine::Object>()
        .Static("New", [](int w, int h) { return std::make_shared<Texture2D>("Texture2D", w, h); })
        .Static("New",
                [](int w, int h, int format, bool mipChain) {
                    // Accepts just the two numbers of the TextureFormat table below; anything else
                    // raises before a texture is created.
                    if (format != 3 && format != 4)
                        throw Engine::ArgumentError("texture format must be RGB24 or RGBA32");
                    return std::make_shared<Texture2D>("Texture2D", w, h,
                                                       static_cast<Engine::TextureFormat>(format), mipChain);
                })
        .Property("width", &Texture2D::GetWidth)
        .Property("height", &Texture2D::GetHeight)
        .Property("format", [](const Texture2D& t) { return static_cast<int>(t.GetFormat()); })
        .Property("mipmapCount", &Texture2D::GetMipmapCount)
        .Method("GetPixel",
                [](const Texture2D& t, int x, int y) {
                    // Scripts count rows from the bottom, the texture keeps its top row first.
                    return glm::vec4(t.GetPixel(x, t.GetHeight() - 1 - y)) / 255.0f;
                })
        .Method("ReadPixels",
                [](Texture2D& t, const glm::vec4& rect, int x, int y) { t.ReadPixels(rect, x, y); })
        .Method("Apply", &Texture2D::Apply)
        .Method("EncodeToPNG", [](const Texture2D& t) {
            const std::vector<std::uint8_t> png = t.EncodeToPNG();
            // Built from the iterators, so the string takes its length from the vector and zero
            // bytes inside the PNG data survive. A script should treat the result as raw bytes,
            // not as text.
            return std::string(png.begin(), png.end());
        });

    // Has to agree with the check in the four-argument New: a format added here is refused there
    // until its number is allowed too.
    Bind<TextureFormatConstants>(state, "Engine.TextureFormat").Constant("RGB24", 3).Constant("RGBA32", 4);

    using Engine::Sprite;
    // Without the last argument the pixels per unit are left to Sprite::Create. The texture, rect,
    // pivot and pixelsPerUnit properties have no setter, so through this table a script gets a
    // different rect by creating another sprite.
    Bind<Sprite>(state, "Engine.Sprite")
        .Base<Engine::Object>()
        .Static("Create",
                [](std::shared_ptr<Texture2D> texture, const glm::vec4& rect, const glm::vec2& pivot) {
                    return Sprite::Create(std::move(texture), rect, pivot);
                })
        .Static("Create",
                [](std::shared_ptr<Texture2D> texture, const glm::vec4& rect, const glm::vec2& pivot,
                   float ppu) { return Sprite::Create(std::move(texture), rect, pivot, ppu); })
        .Property("texture", &Sprite::GetTexture)
        .Property("rect",
                  [](const Sprite& s) {
                      // x and y are the corner, z the width and w the height.
                      const glm::vec4 r = s.GetRect();
                      // Turns the distance from the top into the distance of the lower edge from
                      // the bottom: in a texture 256 high, a rect at y 32 with height 64 gives 256
                      // - 32 - 64 = 160. The sprite must have a texture, since its height is read
                      // here.
                      return glm::vec4(r.x, static_cast<float>(s.GetTexture()->GetHeight()) - r.y - r.w, r.z,
                                       r.w);
                  })
        .Property("pivot", &Sprite::GetPivot)
        .Property("pixelsPerUnit", &Sprite::GetPixelsPerUnit);
}

// Binds the renderers, the mesh types, the scene-wide render settings and the fog constants.
// Materials and sorting order are bound once, on Renderer; the sprite and mesh renderers name it
// as their base and add only what is their own.
void BindRenderers(ScriptState& state) {
    using Engine::Renderer;
    Bind<Renderer>(state, "Engine.Renderer")
        .Base<Engine::Component>()
        .Property("sharedMaterials", &Renderer::GetSharedMaterials, &Renderer::SetSharedMaterials)
        .Property("sharedMaterial", &Renderer::GetSharedMaterial, &Renderer::SetSharedMaterial)
        .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
        .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::sortingOrder);

    using Engine::SpriteRenderer;
    Bind<SpriteRenderer>(state, "Engine.SpriteRenderer")
        .Base<Renderer>()
        .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::sprite)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::color)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::flipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::flipY);
    // No members of its own: the binding gives scripts the type, with Renderer as its base.
    Bind<Engine::MeshRenderer>(state, "Engine.MeshRenderer").Base<Renderer>();
    // mesh and sharedMesh are two names for the same field, so a value assigned through one is
    // read back through the other.
    Bind<Engine::MeshFilter>(state, "Engine.MeshFilter")
        .Base<Engine::Component>()
        .Property("mesh", &Engine::MeshFilter::mesh, &Engine::MeshFilter::mesh)
        .Property("sharedMesh", &Engine::MeshFilter::mesh, &Engine::MeshFilter::mesh);
    // Bound without members, so that scripts have a type for the value of the mesh property and
    // can hand it from one filter to another.
    Bind<Engine::Mesh>(state, "Engine.Mesh").Base<Engine::Object>();

    using Engine::RenderSettings;
    // All properties are static and go through Settings(), so scripts need no settings object.
    // Only fogMode checks its value; the other setters store what they are given.
    Bind<RenderSettings>(state, "Engine.RenderSettings")
        .StaticProperty(
            "fog", [] { return Settings().fog; }, [](bool on) { Settings().fog = on; })
        .StaticProperty(
            "fogMode", [] { return static_cast<int>(Settings().fogMode); },
            [](int mode) {
                // Raises before the assignment, so a rejected mode leaves the old one in force.
                if (mode < 1 || mode > 3) throw Engine::ArgumentError("fogMode must be 1..3");
                Settings().fogMode = static_cast<Engine::FogMode>(mode);
            })
        .StaticProperty(
            "fogColor", [] { return Settings().fogColor; },
            [](const glm::vec4& c) { Settings().fogColor = c; })
        .StaticProperty(
            "fogDensity", [] { return Settings().fogDensity; }, [](float d) { Settings().fogDensity = d; })
        .StaticProperty(
            "fogStartDistance", [] { return Settings().fogStartDistance; },
            [](float d) { Settings().fogStartDistance = d; })
        .StaticProperty(
            "fogEndDistance", [] { return Settings().fogEndDistance; },
            [](float d) { Settings().fogEndDistance = d; })
        .StaticProperty(
            "ambientLight", [] { return Settings().ambientLight; },
            [](const glm::vec4& c) { Settings().ambientLight = c; });

    // These numbers come from the enum itself and follow it when it changes. The 1..3 check in the
    // fogMode setter is written out by hand and does not.
    Bind<FogModeConstants>(state, "Engine.FogMode")
        .Constant("Linear", static_cast<int>(Engine::FogMode::Linear))
        .Constant("Exponential", static_cast<int>(Engine::FogMode::Exponential))
        .Constant("ExponentialSquared", static_cast<int>(Engine::FogMode::ExponentialSquared));
}

// Binds the lens, the virtual camera and the brain with its default blend. A script gets a lens
// from the empty constructor or copies one from a real camera with FromCamera, then assigns it to
// a virtual camera's m_Lens.
void BindVirtualCameras(ScriptState& state) {
    using Engine::LensSettings;
    Bind<LensSettings>(state, "Engine.LensSettings")
        .Constructor<>()
        .Static("FromCamera", [](const Engine::Camera& camera) { return LensSettings::FromCamera(camera); })
        .Property("FieldOfView", &LensSettings::FieldOfView, &LensSettings::FieldOfView)
        .Property("OrthographicSize", &LensSettings::OrthographicSize, &LensSettings::OrthographicSize)
        .Property("NearClipPlane", &LensSettings::NearClipPlane, &LensSettings::NearClipPlane)
        .Property("FarClipPlane", &LensSettings::FarClipPlane, &LensSettings::FarClipPlane)
        .Property("Dutch", &LensSettings::Dutch, &LensSettings::Dutch);

    using Engine::VirtualCamera;
    // Fields are bound by member pointer, so an assignment from a script reaches them without a
    // check here. The strings are the names scripts use: renaming a C++ field leaves scripts
    // working as long as its string stays the same.
    Bind<VirtualCamera>(state, "Engine.VirtualCamera")
        .Base<Engine::Component>()
        .Property("Priority", &VirtualCamera::m_Priority, &VirtualCamera::m_Priority)
        .Property("Follow", &VirtualCamera::Follow, &VirtualCamera::Follow)
        .Property("LookAt", &VirtualCamera::LookAt, &VirtualCamera::LookAt)
        .Property("m_Lens", &VirtualCamera::m_Lens, &VirtualCamera::m_Lens)
        .Property("m_FollowOffset", &VirtualCamera::m_FollowOffset, &VirtualCamera::m_FollowOffset);

    using Engine::VirtualCameraBrain;
    using Style = Engine::BlendDefinition::Style;
    // The default blend is a nested struct, offered as two flat properties so that a script can
    // change its style or its time without touching the other. The active camera and the blending
    // state have getters only.
    Bind<VirtualCameraBrain>(state, "Engine.VirtualCameraBrain")
        .Base<Engine::Component>()
        .Property("ActiveVirtualCamera", &VirtualCameraBrain::GetActiveVirtualCamera)
        .Property("IsBlending", &VirtualCameraBrain::IsBlending)
        .Property(
            "defaultBlendStyle",
            [](const VirtualCameraBrain& b) { return static_cast<int>(b.m_DefaultBlend.m_Style); },
            [](VirtualCameraBrain& b, int style) {
                // Styles count from 0, unlike clear flags and fog modes, so 0 (Cut) is valid here.
                // A 7 raises and keeps the previous style.
                if (style < 0 || style > 6) throw Engine::ArgumentError("blend style must be 0..6");
                b.m_DefaultBlend.m_Style = static_cast<Style>(style);
            })
        .Property(
            "defaultBlendTime", [](const VirtualCameraBrain& b) { return b.m_DefaultBlend.m_Time; },
            [](VirtualCameraBrain& b, float seconds) { b.m_DefaultBlend.m_Time = seconds; });

    // These literals are cast straight to the blend style enum, so their order must match it. A
    // new style needs a constant here and a higher upper limit in the defaultBlendStyle check.
    Bind<BlendStyleConstants>(state, "Engine.BlendStyle")
        .Constant("Cut", 0)
        .Constant("EaseInOut", 1)
        .Constant("EaseIn", 2)
        .Constant("EaseOut", 3)
        .Constant("HardIn", 4)
        .Constant("HardOut", 5)
        .Constant("Linear", 6);
}

// Offers two ways to ask for a capture: the static iCapture, which needs no object, and Capture on
// a helper such as the one Instance returns. Instance passes the address of an object that already
// exists, so reading it creates no copy.
void BindScreenshotHelper(ScriptState& state) {
    using TesselFramework::ScreenshotHelper;
    Bind<ScreenshotHelper>(state, "TesselFramework.ScreenshotHelper")
        .Base<Engine::Component>()
        .StaticProperty("Instance", [] { return &ScreenshotHelper::Instance(); })
        .Static(
            "iCapture",
            [](TesselLua::ScriptFunction onCaptured) { ScreenshotHelper::iCapture(std::move(onCaptured)); })
        .Method("Capture", [](ScreenshotHelper& helper, TesselLua::ScriptFunction onCaptured) {
            // The callback arrives by value and is moved on, so the binding holds no reference to
            // the script function once the call returns.
            helper.Capture(std::move(onCaptured));
        });
}

}  // namespace

// The macro supplies state, and each call registers one group of tables on it. A new Bind function
// has no effect until it is called here.
TESSEL_LUA_BINDINGS(CameraBindings) {
    BindCamera(state);
    BindAssets(state);
    BindRenderers(state);
    BindVirtualCameras(state);
    BindScreenshotHelper(state);
}
