local mod = require "pkg.mod"
print("android zip runs: " .. mod.name)
