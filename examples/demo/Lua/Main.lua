-- The demo game: logs through the framework, counts frames through the
-- per-frame events, uses a timer, then quits.
local log = TesselFramework.Log.Instance
local facade = TesselFramework.TesselAppFacade.Instance
local timers = facade:GetManager("TimeManager")

print("demo: Main.lua started")
log:infoFormat("demo: running {0} on {1}", TesselFramework.AppConst.AppName, Engine.Application.platform)
facade:GetManager("GameManager"):ShowFPS(true)

timers:AddTask(function()
    log:info("demo: one second of game time has passed")
end, 1)

local frames = 0
UpdateBeat:Add(function(dt)
    frames = frames + 1
    if frames == 120 then
        log:infoFormat("demo: {0} frames, {1:F2} s of game time", frames, Engine.Time.time)
        Engine.Application.Quit(0)
    end
end)

function OnApplicationQuit()
    print("demo: quitting after " .. frames .. " frames")
end
