// The network layer: the server side's objects reach the client side as separate ghost
// objects over the local connection pair. Each frame's network steps carry the packets, so
// the ghost appears a frame after its object is scoped.

function NetDemo::show(%this)
{
   %index = LocalClientConnection.getGhostID(NetDemoWell);
   %ghost = ServerConnection.resolveGhostID(%index);
   echo("Net: the well has ghost index" SPC %index SPC "and its ghost is object" SPC %ghost);
   echo("Net: the ghost is a client object:" SPC %ghost.isClientObject() SPC "- at" SPC %ghost.position);
   NetDemoWell.position = "15 25 0";
   %this.schedule(100, moved, %ghost);
}

function NetDemo::moved(%this, %ghost)
{
   echo("Net: after the move the ghost is at" SPC %ghost.position);
   echo("Net: an index nobody uses resolves to" SPC ServerConnection.resolveGhostID(9000));
   NetDemoWell.delete();
   %this.schedule(100, finish, %ghost);
}

function NetDemo::finish(%this, %ghost)
{
   echo("Net: with the well deleted its ghost exists:" SPC isObject(%ghost));
   // A drawn view shows the client's ghosts, so it keeps its connection.
   if ($Canvas::mode !$= "" && $Canvas::mode !$= "headless")
      echo("Net: the view draws from the connection, so it stays open");
   else
   {
      ServerConnection.delete();
      echo("Net: disconnected; the client connection is" SPC getServerConnection());
   }
   %this.delete();
}

new GameConnection(ServerConnection);
ServerConnection.connectLocal();
echo("Net: the server's end of the local pair is" SPC LocalClientConnection.getName() SPC "in ClientGroup:" SPC (LocalClientConnection.getGroup() == ClientGroup.getId()));
LocalClientConnection.activateGhosting();

// Not ghostable by itself: scoping it to the connection sends it anyway.
new SceneObject(NetDemoWell) { position = "10 20 0"; };
NetDemoWell.scopeToClient(LocalClientConnection);
echo("Net: before the first packet the ghost index is" SPC LocalClientConnection.getGhostID(NetDemoWell));

%netDemo = new ScriptObject(NetDemo);
%netDemo.schedule(100, show);
