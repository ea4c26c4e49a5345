-- The demo game: starts, counts frames through the per-frame events, then quits.
print("demo: Main.lua started")

local frames = 0
UpdateBeat:Add(function(dt)
    frames = frames + 1
    if frames == 60 then
        print(string.format("demo: %d frames", frames))
    end
end)

function OnApplicationQuit()
    print("demo: quitting after " .. frames .. " frames")
end
