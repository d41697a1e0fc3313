// The script console and the object registry: a ledger object whose name namespace sits under
// its class, a group found by path, arrays, switch$, and a group deleted with its members.
// A settlement ledger: a named ScriptObject whose name namespace sits under its class.
function Ledger::describe(%this)
{
   return %this.getName() SPC "holds" SPC %this.gold SPC "gold";
}
function TownLedger::describe(%this)
{
   return "Town ledger:" SPC Parent::describe(%this);
}

%ledger = new ScriptObject(TownLedger) {
   class = Ledger;
   gold = 120;
   wood = 45;
};
echo(%ledger.describe());

%camp = new SimGroup(Camp) {
   new ScriptObject(Well) { water = 30; };
   new ScriptObject(Sawmill) { wood = 12; };
};
echo("Camp holds" SPC Camp.getCount() SPC "buildings; the sawmill by path is" SPC (nameToID("Camp/Sawmill") == Sawmill.getId() ? "found" : "lost"));

$stock["wood"] = %ledger.wood + Sawmill.wood;
echo("Wood in stock:" SPC $stockwood);

switch$ (getWord("gold wood water", 1)) {
   case "gold": echo("Gold first");
   case "wood" or "water": echo("Raw goods first");
   default: echo("Nothing first");
}
echo("Share of gold per settler:" SPC %ledger.gold / 7);

%camp.delete();
echo("After clearing the camp, the well exists:" SPC isObject(Well));
