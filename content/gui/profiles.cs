// The sample's GUI profiles. Later profiles copy the usual fields of GuiDefaultProfile.

new GuiControlProfile(GuiDefaultProfile) {
   fontType = "Arial";
   fontSize = 16;
   fontColor = "235 230 210 255";
   fontColorHL = "255 255 255 255";
   fontColorSEL = "255 220 120 255";
   fontColorNA = "140 140 140 255";
   fillColor = "30 40 30 255";
   fillColorHL = "60 90 60 255";
   fillColorNA = "50 50 50 255";
   borderColor = "200 180 120 255";
   borderColorHL = "255 230 160 255";
};

new GuiControlProfile(SampleScreenProfile) {
   opaque = true;
   fillColor = "24 32 44 255";
};

new GuiControlProfile(SampleTextProfile) {
   fontSize = 18;
   justify = "left";
};

new GuiControlProfile(SampleButtonProfile) {
   border = 1;
   justify = "center";
};

new GuiControlProfile(ConsoleProfile) {
   opaque = true;
   fillColor = "0 0 0 200";
   fontType = "Lucida Console";
   fontSize = 12;
   fontColor = "220 220 220 255";
   fontColorHL = "255 200 80 255";
   fontColorNA = "255 90 90 255";
};
