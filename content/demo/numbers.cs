// What a script author sees of numbers: a value kept in a global or a field is the value
// computed, not its printed text; words past either end of a list read as nothing.

$Numbers::share = 1 / 3;
%granary = new ScriptObject() { portion = 2 / 3; };
echo("Numbers: a third kept in a global gives back" SPC $Numbers::share * 3 SPC "when tripled;"
     SPC "the printed third is" SPC $Numbers::share);
echo("Numbers: two thirds kept in a field give back" SPC %granary.portion * 3 SPC "when tripled");
$Numbers::stock = 1234567.5;
echo("Numbers: 1234567.5 + 0.5 is" SPC $Numbers::stock + 0.5);
echo("Numbers: mFloor(16777217) is" SPC mFloor(16777217) @ "; 1/0 is" SPC 1 / 0
     SPC "and reads back as" SPC ("inf" + 1));
echo("Numbers: word -1 of \"oak pine ash\" is [" @ getWord("oak pine ash", -1) @ "]");
%granary.delete();
for (%i = 0; %i < 10; %i++)
   $Numbers::yield[%i] = %i * 1.5;
%sum = 0;
for (%i = 0; %i < 10; %i++)
   %sum += $Numbers::yield[%i];
echo("Numbers: ten yields kept in a global array add up to" SPC %sum);
function Numbers::harvest() { return "the first body"; }
function Numbers::harvest() { return "the second body"; }
echo("Numbers: a function defined twice answers with" SPC Numbers::harvest()
     @ "; the first body is freed once the file has run");
// A method and its field reads keep the granary they found while it lives; each new granary
// made in its place is found afresh.
function NumbersGranary::store(%this, %amount)
{
   %this.stock = %this.stock + %amount;
   return %this.stock;
}
%total = 0;
for (%round = 1; %round <= 3; %round++) {
   %granary = new ScriptObject() { class = "NumbersGranary"; stock = %round * 100; };
   for (%i = 0; %i < 1000; %i++)
      %granary.store(1);
   %total += %granary.stock;
   %granary.delete();
}
echo("Numbers: three granaries, each filled by 1000 method calls and deleted in turn, hold" SPC %total
     SPC "in all");
