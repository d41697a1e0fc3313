// Harnwick: the sample settlement's entry script.
echo("Harnwick sample settlement");
