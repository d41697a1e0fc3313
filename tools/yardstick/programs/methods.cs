function Counter::bump(%this, %by)
{
   %this.count = %this.count + %by;
   return %this.count;
}
%c = new ScriptObject() { class = "Counter"; count = 0; };
for (%i = 0; %i < 100000; %i++)
   %c.bump(1);
%r = %c.count;
%c.delete();
return %r;
