-- A button clicked through the control file's pointer lines, and a body that a
-- script behaviour walks into a trigger while the control file holds the
-- right arrow; the game quits once both happened.
local H = TesselFramework.LuaHelper
local V2 = Engine.Vector2

Engine.SceneObject.New("EventSystem"):AddComponent("EventSystem")
local canvas = Engine.SceneObject.New("Canvas")
canvas:AddComponent("Canvas")
canvas:AddComponent("GraphicRaycaster")
local buttonObject = Engine.SceneObject.New("Start")
buttonObject.parent = canvas
buttonObject:AddComponent("Image")
buttonObject:AddComponent("Button")
local rect = buttonObject:GetComponent("RectTransform")
rect.anchorMin = V2.New(0.5, 0.5)
rect.anchorMax = V2.New(0.5, 0.5)
rect.sizeDelta = V2.New(200, 100)

local clicked, entered = false, false
local function finish()
    if clicked and entered then
        print("both done")
        Engine.Application.Quit(0)
    end
end
H.AddClick(buttonObject, function(o)
    print("clicked " .. o.name)
    clicked = true
    finish()
end)

local zone = Engine.SceneObject.New("Zone")
zone.transform.position = Engine.Vector3.New(5, 0, 0)
zone:AddComponent("BoxCollider").isTrigger = true
local mover = Engine.SceneObject.New("Mover")
mover:AddComponent("SphereCollider")
mover:AddComponent("Rigidbody").isKinematic = true
local animator = mover:AddComponent("Animator")
H.AddLuaBehaviour(mover, "Walk", {"FixedUpdate", "OnTriggerEnter"}, {
    function()
        local step = 0.5 * Engine.Input.GetAxis("Horizontal")
        animator:SetFloat("Speed", step)
        local p = mover.transform.position
        mover.transform.position = Engine.Vector3.New(p.x + step, 0, 0)
    end,
    function(other)
        print("entered " .. other.sceneObject.name .. " at speed " .. animator:GetFloat("Speed"))
        entered = true
        finish()
    end,
})

-- The screen is 1280 x 720: the button sits at its centre.
local control = Engine.Application.persistentDataPath .. "/../control.txt"
local f = assert(io.open(control, "a"))
f:write("pointer down 640 360\npointer up 640 360\nkey down right\n")
f:close()
