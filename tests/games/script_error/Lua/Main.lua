local fired = false
UpdateBeat:Add(function()
    if not fired then
        fired = true
        error("broken handler")
    end
end)
print("handler added")
