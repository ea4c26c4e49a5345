-- A scene file whose scroll view names its content and bar by path: the
-- control file's pointer and wheel lines scroll it, the bar follows, and a
-- capture of the screen shows the scene's panel where it was laid out.
local facade = TesselFramework.TesselAppFacade.Instance
local resources = facade:GetManager("ResourceManager")
local scenes = facade:GetManager("SceneManager")
local H = TesselFramework.LuaHelper

local function control(lines)
    local f = assert(io.open(Engine.Application.persistentDataPath .. "/../control.txt", "a"))
    f:write(lines)
    f:close()
end

local function watch(scroll)
    local frames = 0
    UpdateBeat:Add(function()
        frames = frames + 1
        if frames == 3 then
            print(string.format("bar at %.2f before the wheel", scroll.verticalScrollbar.value))
            control("pointer move 400 300\nscroll 0 -3\n")
        elseif frames == 6 then
            print(string.format("scrolled to %.2f, bar at %.2f", scroll.verticalNormalizedPosition,
                scroll.verticalScrollbar.value))
            H.CaptureCamera(function(picture)
                local c = picture.texture:GetPixel(400, 300)
                print(string.format("panel pixel %.2f %.2f %.2f", c.r, c.g, c.b))
                Engine.Application.Quit(0)
            end)
        end
    end)
end

resources:InitResources()
resources:LoadSceneAsync("scene_ui", "scenes/ui.scene", function()
    scenes:LoadSceneAsync("ui", function()
        local scroll = Engine.SceneObject.Find("List"):GetComponent("ScrollRect")
        print("content " .. scroll.content.sceneObject.name .. ", bar " .. scroll.verticalScrollbar.sceneObject.name)
        watch(scroll)
    end)
end)
