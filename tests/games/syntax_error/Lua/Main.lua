print("ok")
local x = = 3
