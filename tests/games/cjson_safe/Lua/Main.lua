local cjson = require "cjson"
local safe = require "cjson.safe"
local value, err = safe.decode("{ not json")
print("safe decode: " .. tostring(value) .. " / " .. tostring(err ~= nil))
print("round trip: " .. cjson.encode(cjson.decode('{"a":[1,2,3]}')))
local ok = pcall(cjson.decode, "{ not json")
print("plain decode raises: " .. tostring(not ok))
local util = require "util.text"
print("required: " .. util.shout("hi"))
