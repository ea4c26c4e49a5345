-- Changes raised before the callback is set are dropped; later ones arrive once each.
local gm = TesselFramework.TesselAppFacade.Instance:GetManager("GameManager")
gm:SetAppStateCallFunc(function(name, flag) print("state " .. name .. " " .. tostring(flag)) end)
local control = Engine.Application.persistentDataPath .. "/../control.txt"
local f = assert(io.open(control, "a"))
f:write("pause false\npause false\nfocus true\nquit 0\n")
f:close()
