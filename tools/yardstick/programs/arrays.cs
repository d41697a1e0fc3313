for (%i = 0; %i < 1000; %i++)
   $yard[%i] = %i;
%sum = 0;
for (%k = 0; %k < 100; %k++)
   for (%i = 0; %i < 1000; %i++)
      %sum += $yard[%i];
return %sum;
