-- One-second timer ticks follow game time: none while the time scale is 0.
local log = TesselFramework.Log.Instance
local timers = TesselFramework.TesselAppFacade.Instance:GetManager("TimeManager")
local fired = 0
Engine.Time.timeScale = 0
timers:AddTask(function()
    fired = fired + 1
    log:infoFormat("task fired at frame {0}", Engine.Time.frameCount)
end, 1)
local frames = 0
UpdateBeat:Add(function()
    frames = frames + 1
    if frames == 100 then
        log:info("frozen: fired " .. fired)
        Engine.Time.timeScale = 1
    elseif frames == 250 then
        log:warnFormat("done: fired {0}", fired)
        Engine.Application.Quit(fired == 1 and 0 or 5)
    end
end)
