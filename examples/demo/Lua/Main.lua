-- The demo game: logs through the framework, counts frames through the
-- per-frame events, uses a timer, loads a template and a sprite from its
-- bundles, draws a title bar on an overlay canvas, switches to a second
-- scene, drops a ball onto a floor with a script behaviour listening for the
-- landing, captures the screen into a PNG file, then quits.
local log = TesselFramework.Log.Instance
local facade = TesselFramework.TesselAppFacade.Instance
local timers = facade:GetManager("TimeManager")
local resources = facade:GetManager("ResourceManager")
local scenes = facade:GetManager("SceneManager")
local H = TesselFramework.LuaHelper

print("demo: Main.lua started")
log:infoFormat("demo: running {0} on {1}", TesselFramework.AppConst.AppName, Engine.Application.platform)
facade:GetManager("GameManager"):ShowFPS(true)

resources:InitResources()
local sprite = resources:LoadSprite("demo", "sprites/player.png")
local template = resources:LoadTemplate("demo", "templates/player.prefab")
print("demo: loaded sprite " .. tostring(sprite ~= nil) .. ", template " .. tostring(template ~= nil))

-- A title bar across the top of the screen with the player's sprite on it.
local V2 = Engine.Vector2
local canvas = Engine.SceneObject.New("Canvas")
canvas:AddComponent("Canvas")
local bar = Engine.SceneObject.New("TitleBar")
bar.parent = canvas
bar:AddComponent("Image").color = Engine.Color.New(0.15, 0.35, 0.75, 1)
local barRect = bar:GetComponent("RectTransform")
barRect.anchorMin = V2.New(0, 1)
barRect.anchorMax = V2.New(1, 1)
barRect.pivot = V2.New(0.5, 1)
barRect.sizeDelta = V2.New(0, 96)
local icon = Engine.SceneObject.New("Icon")
icon.parent = bar
icon:AddComponent("Image").sprite = sprite
local iconRect = icon:GetComponent("RectTransform")
iconRect.anchorMin = V2.New(0, 0.5)
iconRect.anchorMax = V2.New(0, 0.5)
iconRect.sizeDelta = V2.New(64, 64)
iconRect.anchoredPosition = V2.New(56, 0)

-- In the new scene, a falling ball and a floor: the script behaviour hears the landing.
local function dropBall()
    local floor = Engine.SceneObject.New("Floor")
    floor:AddComponent("BoxCollider").size = Engine.Vector3.New(10, 1, 10)
    local ball = Engine.SceneObject.New("Ball")
    ball.transform.position = Engine.Vector3.New(0, 3, 0)
    ball:AddComponent("SphereCollider")
    ball:AddComponent("Rigidbody")
    H.AddLuaBehaviour(ball, "Ball", {"OnCollisionEnter"}, {function(collision)
        log:infoFormat("demo: the ball landed at {0:F1} s", Engine.Time.time)
    end})
end

resources:LoadSceneAsync("demo", "scenes/stage.scene", function()
    scenes:LoadSceneAsync("stage", function(scene)
        log:info("demo: switched to scene " .. (scene and scene.name or "none"))
        dropBall()
    end)
end)

-- With a web server to talk to (scripts/run-demo.sh starts one on
-- 127.0.0.1), download a file with a progress line.
local url = os.getenv("TESSEL_DEMO_URL")
local downloading = url ~= nil
if url then
    local network = facade:GetManager("NetworkManager")
    local savePath = Engine.Application.persistentDataPath .. "/downloaded-player.png"
    os.remove(savePath)
    local download
    local shown = -1
    download = network:DownLoadFile(url .. "/player.png", savePath, function()
        local percent = math.floor(download.Progress * 100)
        if download.Status >= 0 and percent ~= shown then
            shown = percent
            print(string.format("demo: downloading player.png %3d%%", percent))
        end
        if download.Status == 1 then
            downloading = false
            log:infoFormat("demo: downloaded {0} bytes to {1}", download.TotalLength, savePath)
        elseif download.Status == -1 then
            downloading = false
            log:errorFormat("demo: download failed: {0}", download.Error)
        end
    end, 10000)
end

-- A picture of the screen as drawn at the end of the first frame, saved as a PNG file.
H.CaptureCamera(function(picture)
    local path = Engine.Application.persistentDataPath .. "/screen.png"
    local file = assert(io.open(path, "wb"))
    file:write(picture.texture:EncodeToPNG())
    file:close()
    print(string.format("demo: captured the %dx%d screen to %s", picture.texture.width, picture.texture.height, path))
end)

timers:AddTask(function()
    log:info("demo: one second of game time has passed")
end, 1)

local frames = 0
UpdateBeat:Add(function(dt)
    frames = frames + 1
    -- Two seconds of frames, and the download ended (or ten seconds at most).
    if (frames >= 120 and not downloading) or frames == 600 then
        log:infoFormat("demo: {0} frames, {1:F2} s of game time", frames, Engine.Time.time)
        Engine.Application.Quit(downloading and 1 or 0)
    end
end)

function OnApplicationQuit()
    print("demo: quitting after " .. frames .. " frames")
end
