// The console's limits, as a script author meets them: a script that evals itself stops at the
// call depth limit with an error, a long flat sum is evaluated, an object that deletes itself
// while it is being made is not made, and the fixed groups stay where they are.

$Limits::again = "eval($Limits::again);";
eval($Limits::again);
echo("Limits: an endless eval stopped at the call depth limit");

%sum = "1";
for (%i = 1; %i < 5000; %i++)
   %sum = %sum @ " + 1";
echo("Limits: a 5000-term sum is" SPC eval("return" SPC %sum @ ";"));

function Fleeting::onAdd(%this)
{
   %this.delete();
}
%gone = new ScriptObject() { class = Fleeting; };
echo("Limits: an object that deletes itself in onAdd answers" SPC %gone);

%crate = new SimGroup(LimitsCrate);
%crate.add(DataBlockGroup);
%crate.delete();
echo("Limits: DataBlockGroup" SPC (isObject(DataBlockGroup) ? "stays" : "is gone") SPC "after its would-be group is deleted");
