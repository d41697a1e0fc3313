-- runLua.lua PROGRAM REPEAT: runs the program REPEAT times and prints its result and the
-- best time in seconds.
local path, repeats = arg[1], tonumber(arg[2] or "5")
local chunk = assert(loadfile(path))
local best, result = math.huge, nil
for _ = 1, repeats do
   local t0 = os.clock()
   result = chunk()
   local t = os.clock() - t0
   if t < best then best = t end
end
print(string.format("%s %.6f", tostring(result), best))
