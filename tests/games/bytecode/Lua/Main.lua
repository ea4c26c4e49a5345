local helper = require "helper"
print("bytecode runs: " .. helper.answer())
