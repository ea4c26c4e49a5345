-- Sends 1,000 Cluster requests over one connection to `tessel serve` and
-- matches every echoed response to its request by id. The server's flags
-- come with its address; with --compress every answer is a zlib stream.
local Protocal = TesselFramework.Protocal
local Request = TesselFramework.Network.Cluster.Request
local COUNT = 1000
-- Frames run back to back on a fixed clock, so this bounds the real time the
-- exchange may take by the cost of idle frames, not by seconds.
local FRAME_LIMIT = 20000000

local address = os.getenv("TESSEL_GAME_SERVER")
local compressed = (os.getenv("TESSEL_GAME_SERVER_FLAGS") or ""):find("--compress", 1, true) ~= nil
local finished = false

local function finish(code, text)
    if finished then return end
    finished = true
    print(text)
    Engine.Application.Quit(code)
end

local function fail(why)
    finish(1, "socket_echo failed: " .. why)
end

local function Payload(i)
    -- Empty, short and multi-frame-read sizes, some of them non-ASCII.
    return string.rep("第" .. i .. " payload;", (i * 37) % 300)
end

local host, port = (address or ""):match("^(.+):(%d+)$")
if not host then
    fail("TESSEL_GAME_SERVER is not host:port: " .. tostring(address))
    return
end

local client = TesselFramework.SocketClient.New()
local pending, matched, frames = {}, 0, 0

local function SendAll()
    for i = 1, COUNT do
        local command, content = "echo" .. (i % 7), Payload(i)
        local request = Request.New(command, content)
        pending[request:GetRequestId()] = { command = command, content = content }
        if not client:SendMessage(request) then return fail("request " .. i .. " was not sent") end
    end
    print("sent " .. COUNT .. " requests" .. (compressed and ", answers compressed" or ""))
end

local function Match(response)
    local id = response:GetRequestId()
    local want = pending[id]
    if not want then return fail("a response with an unknown id " .. id) end
    local raw = response:GetContent()
    local content = compressed and response:GetUnCompressContent() or raw
    if response:GetCommand() ~= want.command or content ~= want.content then
        return fail("response " .. id .. " is " .. response:GetCommand() .. " '" .. content:sub(1, 40) .. "'")
    end
    if compressed and raw == want.content then return fail("response " .. id .. " was not compressed") end
    pending[id] = nil
    matched = matched + 1
    if matched == COUNT then
        client:CloseSocket()
        finish(0, "all " .. COUNT .. " responses matched in " .. frames .. " frames")
    end
end

client:SetOnSocketCallFunc(function(code, response)
    if finished then return end
    if code == Protocal.Connect then
        SendAll()
    elseif code == Protocal.Message then
        Match(response)
    elseif code == Protocal.ConnectFail then
        -- The time-out counts game time, which runs far ahead of the
        -- loopback connect here; a connect that succeeds still reports.
        print("connect not done after the time-out; waiting")
    else
        fail("event " .. code .. " after " .. matched .. " responses")
    end
end)
client:Connect(host, tonumber(port))

UpdateBeat:Add(function()
    frames = frames + 1
    if frames >= FRAME_LIMIT then fail(matched .. " of " .. COUNT .. " responses after " .. frames .. " frames") end
end)
