// The helper API from a real VM with every binding.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Font.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/host/FileBytes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/core/ManagerName.h"
#include "framework/core/TesselAppFacade.h"
#include "framework/net/NetworkManager.h"
#include "framework/script/LuaBehaviour.h"
#include "framework/script/LuaHelper.h"
#include "framework/services/UpdateManager.h"
#include "unit/framework/FrameworkFixture.h"
#include "unit/framework/script/ScriptProbe.h"

namespace TesselFramework {
namespace {

// Calls the helper API through the Lua globals H and SO, and in places straight from C++. Results
// are checked as text from Eval, as engine state, or as log lines through Saw.
class LuaHelperTest : public FrameworkFixture, protected ScriptProbe {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        RunLua("H = TesselFramework.LuaHelper SO = Engine.SceneObject");
    }
    // The action is static and outlives the fixture, so a Lua function stored in it must be let go
    // before its VM is closed, or it would carry over into the next test.
    void TearDown() override {
        LuaHelper::autoTextLocationAction.Release();
        state.Dispose();
        FrameworkFixture::TearDown();
    }
    // Compares the whole text and the log type, so a changed message or severity makes the test
    // fail. The lock guards the shared list of lines.
    bool Saw(Engine::LogType type, const std::string& text) {
        std::lock_guard lock(linesLock);
        for (const Line& line : lines)
            if (line.type == type && line.text == text) return true;
        return false;
    }
};

TEST_F(LuaHelperTest, ManagersTypesAndValues) {
    // Only the network manager is registered, which is why GetResManager gives nil below.
    TesselAppFacade::Instance().AddManager<NetworkManager>(ManagerName::Network);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it becomes 2^53. Replacement
    // runs left to right without overlap: in 'aaa-aa' the first two letters become 'b', the third
    // stays, and the last pair becomes 'b', giving 'ba-b'.
    ExpectAll({
        {"H.GetNetManager() == TesselFramework.TesselAppFacade.Instance:GetManager('NetworkManager')",
         "true"},
        {"H.GetResManager()", "nil"},
        {"H.GetType('TesselFramework.LuaHelper') == H", "true"},
        {"H.GetType('TesselFramework')", "nil"},  // a namespace, not a class
        {"H.GetType('No.Such')", "nil"},
        {"H.GetClientVersion()", "1.29.0.1"},
        {"H.GetVector2(1, 2)", "(1.0, 2.0)"},
        {"#H.GetList() + #H.GetTexture2DList()", "0"},
        {"H.LongToString(9007199254740993)", "9007199254740992"},  // Lua numbers are doubles
        {"H.StringRelaceAll('aaa-aa', 'aa', 'b')", "ba-b"},
        {"H.StringRelaceAll('none', 'x', 'y')", "none"},
        {"H.ObjectIsNull(nil) and not H.ObjectIsNull(3) and not H.ObjectIsNull({})", "true"},
    });
    EXPECT_NE(ErrorOf("H.StringRelaceAll('a', '', 'b')"), "");
}

TEST_F(LuaHelperTest, ChildrenActiveStateAndCopies) {
    // Builds Root with children A and B, each holding an object called 'Deep'. The one under A is
    // inactive and comes first in the tree, so the name search has to pass over it to reach the
    // one under B.
    RunLua(R"(
        root = SO.New('Root')
        a = SO.New('A') a.parent = root
        b = SO.New('B') b.parent = root
        hidden = SO.New('Deep') hidden.parent = a hidden.active = false
        deep = SO.New('Deep') deep.parent = b)");
    ExpectAll({
        {"#H.GetChildren(root) .. #H.GetChildrenAsArray(root)", "22"},
        {"H.GetChildren(root)[1] == a and H.GetChildren(root)[2] == b", "true"},
        {"H.GetChildByName(root, 'Root') == root", "true"},
        {"H.GetChildByName(root, 'Deep') == deep", "true"},  // the inactive one is skipped
        {"H.GetChildByName(root, 'None')", "nil"},
    });
    // The order matters: B is copied under A before Root is copied, so the copy of Root contains
    // that clone too. Root is then copied into B, its own descendant.
    RunLua(
        "copy = H.Instantiate(a) under = H.Instantiate(b, a) inside = H.Instantiate(root, b) "
        "H.SetActive(b, false)");
    ExpectAll(
        {{"copy.name .. '|' .. tostring(copy.parent)", "A(Clone)|nil"},
         {"under.parent == a", "true"},
         // A copy placed inside its own original holds the original tree once.
         {"inside.parent == b and #H.GetChildren(inside) .. #H.GetChildren(H.GetChildren(inside)[2])", "21"},
         {"b.activeSelf", "false"}});
    RunLua("Engine.Object.Destroy(copy)");
    // Destroy takes effect when the engine steps; after that the Lua reference counts as null.
    Step();
    EXPECT_EQ(Eval("H.ObjectIsNull(copy)"), "true");
}

TEST_F(LuaHelperTest, ScriptCallbacksAndTheirLines) {
    // The string 'a\0b' checks that an embedded zero byte does not cut the text short: the
    // callback sees 3 bytes. The raw literal leaves the escape for Lua to interpret. The call with
    // a nil callback must still log its length, 2.
    RunLua(R"(
        got = {}
        H.OnCallLuaFunc('a\0b', function(s) got[#got + 1] = #s end)
        H.OnJsonCallFunc('{"k":1}', function(s) got[#got + 1] = s end)
        H.OnCallLuaFunc('xy', nil)
        H.SetAutoLocationTextAction(function() end))");
    EXPECT_EQ(Eval("got[1] .. ' ' .. got[2]"), "3 {\"k\":1}");
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "OnCallLuaFunc length:>>3"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "OnCallLuaFunc length:>>2"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "OnJsonCallback data:>>{\"k\":1} lenght:>>7"));
    EXPECT_FALSE(LuaHelper::autoTextLocationAction.IsNull());
}

TEST_F(LuaHelperTest, TweensAndGamePause) {
    // Twelve steps of 0.1 s make 1.2 s, longer than the 1 s tween. The last value must therefore
    // be the exact end value, and the tween must have become inactive.
    RunLua("seen = {} t = H.TweenToHelper(function(v) seen[#seen + 1] = v end, 0, 10, 1)");
    for (int i = 0; i < 12; ++i) Step(0.1);
    EXPECT_EQ(Eval("seen[#seen]"), "10");
    EXPECT_EQ(Eval("#seen > 5 and not t:IsActive()"), "true");
    // Pausing and resuming work through the engine's time scale, 0 and then 1.
    RunLua("H.PauseGame()");
    EXPECT_EQ(engine->GetTime().timeScale, 0.0);
    RunLua("H.ResumeGame()");
    EXPECT_EQ(engine->GetTime().timeScale, 1.0);
}

TEST_F(LuaHelperTest, EmailLinksEncodeWhatAUriCannotHold) {
    // Spaces become %20 and each UTF-8 byte of a non-ASCII character its own escape: 第 is the
    // three bytes E7 AC AC. The digit 1 and '&' are legal in a URI and stay as they are.
    EXPECT_EQ(LuaHelper::EmailLink("a@b.com", "Hello there", "第1行&x"),
              "mailto:a@b.com?subject=Hello%20there&body=%E7%AC%AC1%E8%A1%8C&x");
    RunLua("H.GotoEmail('a@b.com', 'Hi you', 'x')");
    EXPECT_EQ(engine->GetApplication().GetOpenedURLs().back(), "mailto:a@b.com?subject=Hi%20you&body=x");
}

TEST_F(LuaHelperTest, ScriptComponentsAreNamedOncePerObject) {
    TesselAppFacade::Instance().AddManager<UpdateManager>(ManagerName::Update);
    Step();  // the dispatcher takes registrations once it has started
    // Four requests on one object: a new name, a name already taken, a second new name, and one
    // with empty lists. The taken name and the empty lists are refused with nil and a warning.
    RunLua(R"(
        hero = SO.New('Hero')
        calls = {}
        local function log(what) return function() calls[#calls + 1] = what end end
        first = H.AddLuaBehaviour(hero, 'Move', {'OnAwake', 'Update'}, {log('move awake'), log('move update')})
        again = H.AddLuaBehaviour(hero, 'Move', {'OnAwake'}, {log('again')})
        second = H.AddLuaBehaviour(hero, 'Look', {'OnAwake'}, {log('look awake')})
        empty = H.AddLuaBehaviour(hero, 'Empty', {}, {}))");
    // Both awake entries are present before any further step, so adding a component runs its
    // OnAwake right away. 'again' is absent because the duplicate was never bound.
    ExpectAll({
        {"first ~= nil and again == nil and empty == nil and second ~= first", "true"},
        {"table.concat(calls, ',')", "move awake,look awake"},
        {"H.GetLuaBehaviour(hero, 'Move') == first and H.GetLuaBehaviour(hero, 'Look') == second", "true"},
        {"H.GetLuaBehaviour(hero, 'None')", "nil"},
        {"H.GetLuaBehaviour(hero, nil)", "nil"},
    });
    // Refused requests leave no component behind: four calls, two components.
    EXPECT_EQ(engine->Find("Hero")->GetComponents<LuaBehaviour>().size(), 2u);
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[AddLuaBehaviour] 要添加脚本名字已经存在"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[AddLuaBehaviour] callback is null"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[GetLuaBehaviour] scriptName is null"));
    Step();
    // Look has no Update function, so the last entry after this step comes from Move.
    EXPECT_EQ(Eval("calls[#calls]"), "move update");

    // A nil function is treated differently by the two kinds: the drag handler is still created,
    // with a warning, since delegates can be added to it later, while the pointer handler is
    // refused. The last call fails on its name alone, as 'Drag' is taken.
    RunLua(R"(
        drag = H.AddLuaDragHandler(hero, 'Drag', nil)
        point = H.AddLuaPointerHandler(hero, 'Point', function() end)
        noPoint = H.AddLuaPointerHandler(hero, 'Other', nil)
        clash = H.AddLuaDragHandler(hero, 'Drag', function() end))");
    ExpectAll(
        {{"drag ~= nil and drag.displayName", "Drag"},
         {"point.displayName", "Point"},
         {"noPoint == nil and clash == nil", "true"},
         {"H.GetLuaDragHandler(hero, 'Drag') == drag and H.GetLuaPointerHandler(hero, 'Point') == point",
          "true"}});
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[AddLuaDragHandler] callback is null"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[AddLuaPointerHandler] callback is null"));
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[AddLuaDragHandler] 要添加脚本名字已经存在"));
}

TEST_F(LuaHelperTest, WidgetEventsReachScriptFunctions) {
    Engine::SceneObject* panel = engine->CreateSceneObject("Panel");
    auto* button = panel->AddComponent<Engine::Button>();
    bool sceneWired = false;
    // Stands for a listener wired in the scene. It must survive both AddClick, which replaces
    // earlier script clicks, and RemoveClickListeners.
    button->onClick.AddPersistentListener([&] { sceneWired = true; });
    auto* toggle = panel->AddComponent<Engine::Toggle>();
    auto* slider = panel->AddComponent<Engine::Slider>();
    auto* dropdown = panel->AddComponent<Engine::Dropdown>();
    dropdown->SetOptions({{"a", nullptr}, {"b", nullptr}, {"c", nullptr}});
    auto* input = panel->AddComponent<Engine::InputField>();
    // The second AddClick replaces the first, so 'first' never appears in the result, whereas
    // toggle events add up and both run. The calls with a nil object or a nil function at the end
    // change nothing: the click bound before them still works.
    RunLua(R"(
        panel = SO.Find('Panel')
        got = {}
        local function log(what) return function(o, v) got[#got + 1] = what .. ':' .. tostring(v) end end
        H.AddClick(panel, function(o) got[#got + 1] = 'first' end)
        H.AddClick(panel, function(o) got[#got + 1] = 'click ' .. o.name end)
        H.AddToggleEvent(panel, log('toggle'))
        H.AddToggleEvent(panel, log('toggle again'))
        H.AddSliderEvent(panel, log('slider'))
        H.AddDropdownEvent(panel, function(d, i) got[#got + 1] = 'dropdown:' .. i .. ':' .. tostring(d.value) end)
        H.AddInputValueChangedEvent(panel, log('typed'))
        H.AddInputEndEditEvent(panel, log('done'))
        H.AddClick(nil, function() end)
        H.AddClick(panel, nil))");
    // Each widget is changed from C++ in turn, which fixes the order of the expected text. The
    // input field is activated before its text is set, and deactivating it is what fires the
    // end-edit event.
    button->Press();
    toggle->SetIsOn(!toggle->IsOn());
    slider->SetValue(0.5f);
    dropdown->SetValue(2);
    input->ActivateInputField();
    input->SetText("hi");
    input->DeactivateInputField();
    EXPECT_EQ(Eval("table.concat(got, ',')"),
              "click Panel,toggle:true,toggle again:true,slider:0.5,dropdown:2:2,typed:hi,done:hi");
    EXPECT_TRUE(sceneWired);
    RunLua("got = {} H.RemoveClickListeners(panel) H.RemoveToggleEvents(panel)");
    // Reset so that the second press has to set it again; otherwise the check below would pass on
    // the first press.
    sceneWired = false;
    button->Press();
    toggle->SetIsOn(!toggle->IsOn());
    EXPECT_EQ(Eval("#got"), "0");
    EXPECT_TRUE(sceneWired);  // what the scene wired stays
    // An object without a Button raises an error, unlike the nil object above.
    EXPECT_NE(ErrorOf("H.AddClick(SO.New('Bare'), function() end)"), "");
}

TEST_F(LuaHelperTest, CullDistancesPerLayer) {
    auto* camera = engine->CreateSceneObject("Cam")->AddComponent<Engine::Camera>();
    RunLua("cam = SO.Find('Cam'):GetComponent('Camera')");
    // Valid layers run from 0 to 31. The values just outside each end are refused with an error
    // line, and the camera's list stays empty.
    RunLua("H.SetCameraLayerCullDistance(cam, 32, 5) H.SetCameraLayerCullDistance(cam, -1, 5)");
    EXPECT_TRUE(camera->GetLayerCullDistances().empty());
    EXPECT_TRUE(
        Saw(Engine::LogType::Error, "[LuaHelper]SetCameraLayerCullDistance失败，reason:不支持的layer:32"));
    EXPECT_TRUE(
        Saw(Engine::LogType::Error, "[LuaHelper]SetCameraLayerCullDistance失败，reason:不支持的layer:-1"));
    RunLua("H.SetCameraLayerCullDistance(cam, 31, 80)");
    // The first accepted call creates an entry for each of the 32 layers, with 0 for those not
    // set.
    std::vector<float> expected(32, 0.0f);
    expected[31] = 80.0f;
    EXPECT_EQ(camera->GetLayerCullDistances(), expected);
    EXPECT_EQ(Eval("H.GetLinearFog()"), "1");
}

TEST_F(LuaHelperTest, ParticleEffectsLastAsLongAsTheirLongestSystem) {
    // Builds one system on its own object, named so that the scripts can find it.
    const auto system = [&](const char* name, bool loop, bool emission, float rate, float delay,
                            float duration, float lifetime) {
        auto* s = engine->CreateSceneObject(name)->AddComponent<Engine::ParticleSystem>();
        s->loop = loop;
        s->emissionEnabled = emission;
        s->emissionRate = rate;
        s->startDelay = delay;
        s->duration = duration;
        s->startLifetime = lifetime;
        return s;
    };
    auto* burst = system("burst", false, true, 10, 0.5f, 2, 1);  // 0.5 + max(2, 1)
    auto* still = system("still", false, true, 0, 0, 9, 3);      // no rate: lifetime only
    auto* off = system("off", true, false, 10, 0, 50, 50);       // emission off: ignored
    auto* looping = system("looping", true, true, 10, 0, 1, 1);
    using Systems = std::vector<Engine::ParticleSystem*>;
    EXPECT_EQ(LuaHelper::ParticleSystemLength({}), 0.0f);
    // The longest system wins: burst lasts 0.5 + 2 = 2.5, still lasts its lifetime of 3, and off
    // is skipped despite its 50 and its loop flag.
    EXPECT_EQ(LuaHelper::ParticleSystemLength(Systems{burst, still, off}), 3.0f);
    // An emitting, looping system never ends, so the result is -1 even though finite systems stand
    // before and after it.
    EXPECT_EQ(LuaHelper::ParticleSystemLength(Systems{burst, looping, still}), -1.0f);
    // The object's own system first, its active descendants', then its own again.
    burst->GetSceneObject()->SetParent(still->GetSceneObject());
    // off sits under still like burst does, but its object is made inactive, so it must be missing
    // from the list. still appears at both ends, giving 3 entries for two systems.
    off->GetSceneObject()->SetParent(still->GetSceneObject());
    off->GetSceneObject()->SetActive(false);
    EXPECT_EQ(LuaHelper::GetAllParticleSystem(*still->GetSceneObject()), (Systems{still, burst, still}));
    RunLua("n = #H.GetAllParticleSystem(SO.Find('still'))");
    EXPECT_EQ(Eval("n"), "3");
}

}  // namespace
}  // namespace TesselFramework

namespace TesselFramework {
namespace {

TEST_F(LuaHelperTest, RaysHitWhatTheirLayerAllows) {
    Engine::SceneObject* wall = engine->CreateSceneObject("Wall");
    // The wall is centred at z = 10 with the box's default size, and the ray meets its near face
    // at 9.5, half a unit earlier.
    wall->GetTransform()->SetPosition({0, 0, 10});
    wall->AddComponent<Engine::BoxCollider>();
    // The same ray is cast each time, so only the length or the layer name decides the outcome.
    // 100 reaches the wall and 5 does not; the masked form takes a layer name in place of a
    // length.
    ExpectAll({
        {"H.RaycastRay(Engine.Ray.New(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 0, 1)), "
         "100).distance",
         "9.5"},
        {"H.RaycastRay(Engine.Ray.New(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 0, 1)), 5).collider",
         "nil"},  // too short: the all-zero hit
        {"H.RaycastRayWithMask(Engine.Ray.New(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 0, 1)), "
         "'Default').collider.sceneObject.name",
         "Wall"},
        {"H.RaycastRayWithMask(Engine.Ray.New(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 0, 1)), "
         "'Water').collider",
         "nil"},
        {"H.RaycastRayWithMask(Engine.Ray.New(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(0, 0, 1)), "
         "'NoSuchLayer').collider",
         "nil"},
    });
    // An unknown layer gives no hit, like 'Water', but is told apart by this warning.
    EXPECT_TRUE(Saw(Engine::LogType::Warning, "[LuaHelper]RaycastRayWithMask: no layer named 'NoSuchLayer'"));
}

TEST_F(LuaHelperTest, TextLengthIsTheSumOfTheFontsAdvances) {
    // The test reads a real font from this path, so the DejaVu fonts must be installed on the
    // machine running it.
    const auto bytes = Engine::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    auto font = Engine::Font::FromBytes("DejaVuSans", bytes);
    auto* label = engine->CreateSceneObject("Label")->AddComponent<Engine::Text>();
    label->SetFont(font);
    label->fontSize = 20;
    // Characters have to be requested at a size before their metrics can be read at that size. 20
    // matches the label's fontSize; with another size the sums would differ.
    font->RequestCharactersInTexture("abé", 20);
    float expected = 0.0f;
    // Walks code points rather than bytes, since é takes two bytes in UTF-8 but is one character
    // with one advance.
    for (char32_t ch : {U'a', U'b', U'é'}) {
        Engine::CharacterInfo info;
        ASSERT_TRUE(font->GetCharacterInfo(ch, info, 20));
        expected += info.advance;
    }
    RunLua("label = SO.Find('Label'):GetComponent('Text')");
    // Eval returns text, so the number is parsed back and compared with a float tolerance.
    EXPECT_FLOAT_EQ(std::stof(Eval("H.CalculateLengthOfText(label, 'abé')")), expected);
    EXPECT_EQ(Eval("H.CalculateLengthOfText(label, '')"), "0");
    EXPECT_NE(ErrorOf("H.CalculateLengthOfText(nil, 'x')"), "");
    EXPECT_NE(ErrorOf("H.CalculateLengthOfText(label, nil)"), "");
}

TEST_F(LuaHelperTest, DeviceServices) {
    RunLua("H.SetAutoRotationLandscape()");
    // Held by reference, so the checks after the second script call see the new state without
    // fetching the screen again.
    const Engine::Screen& screen = engine->GetScreen();
    EXPECT_EQ(screen.GetRequestedOrientation(), Engine::ScreenOrientation::AutoRotation);
    // Each call enables its own pair of orientations and must also switch the other pair off, so
    // both pairs are checked both times.
    EXPECT_TRUE(screen.autorotateToLandscapeLeft && screen.autorotateToLandscapeRight);
    EXPECT_FALSE(screen.autorotateToPortrait || screen.autorotateToPortraitUpsideDown);
    RunLua("H.SetAutoRotationPortrait()");
    EXPECT_TRUE(screen.autorotateToPortrait && screen.autorotateToPortraitUpsideDown);
    EXPECT_FALSE(screen.autorotateToLandscapeLeft || screen.autorotateToLandscapeRight);
    // The language is set on the engine first; the helper then reports it by its enum name.
    engine->GetApplication().SetSystemLanguage(Engine::SystemLanguage::ChineseSimplified);
    RunLua("H.SetCopyBuffer('copied')");
    ExpectAll({{"H.GetSystemLanguage()", "ChineseSimplified"},
               {"Engine.Clipboard.text", "copied"},
               {"H.GetCopyBuffer()", ""}});
}

}  // namespace
}  // namespace TesselFramework
