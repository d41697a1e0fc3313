// Bridges and roads of the sample settlement. A bridge is a chain: the start piece's datablock
// names the middle and end pieces and how far each lies past the one before it; the chain
// grows from two pieces up to twelve to span a river. A road is a footprint of road cells
// that may be built over, painting the road texture under itself.

datablock KVGameObjData(WoodBridgeDeckData)
{
   shapeFile = "assets/data/shapes/props/rock.dts";
   boundingBox = "4 4 1";
   footprintXSize = 4;
   footprintYSize = 4;
   footprintCenter = "2 2";
   footprintSetRow = "0 1 1 1 1";
   footprintSetRow = "1 1 1 1 1";
   footprintSetRow = "2 1 1 1 1";
   footprintSetRow = "3 1 1 1 1";
};

datablock KVGameObjData(WoodBridgeEndData : WoodBridgeDeckData)
{
};

datablock KVLinkObjData(WoodBridgeData : WoodBridgeDeckData)
{
   middleLink = "WoodBridgeDeckData 0 4";
   endLink = "WoodBridgeEndData 0 4";
   startLink = "0 4 0";
   minLinkCount = 2;
   maxLinkCount = 12;
};

datablock KVGameObjData(DirtRoadData)
{
   boundingBox = "4 4 0.1";
   buildOver = true;
   footprintXSize = 4;
   footprintYSize = 4;
   footprintCenter = "2 2";
   footprintSetRow = "0 5 5 5 5";
   footprintSetRow = "1 5 5 5 5";
   footprintSetRow = "2 5 5 5 5";
   footprintSetRow = "3 5 5 5 5";
   bindFootprintTexture = "5 2";
};
