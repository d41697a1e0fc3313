local Counter = {}
Counter.__index = Counter
function Counter:bump(by)
   self.count = self.count + by
   return self.count
end
local c = setmetatable({ count = 0 }, Counter)
for i = 0, 99999 do c:bump(1) end
return c.count
