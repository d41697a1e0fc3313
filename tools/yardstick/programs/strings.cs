%s = "";
for (%i = 0; %i < 20000; %i++)
   %s = %s @ (%i % 10);
%words = "";
for (%i = 0; %i < 2000; %i++)
   %words = %words SPC "w" @ %i;
return strlen(%s) + strlen(%words);
