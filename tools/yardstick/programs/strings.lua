local s = ""
for i = 0, 19999 do s = s .. (i % 10) end
local words = ""
for i = 0, 1999 do words = words .. " " .. "w" .. i end
return #s + #words
