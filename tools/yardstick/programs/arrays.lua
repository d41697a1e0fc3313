yard = {}
for i = 0, 999 do yard[i] = i end
local sum = 0
for k = 0, 99 do
   for i = 0, 999 do sum = sum + yard[i] end
end
return sum
