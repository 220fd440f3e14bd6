#pragma once

namespace standin {

// Ends the connection of the request that came from `remotePort` to our `localPort` without a
// reply, as a server that went away would: the HTTP library gives handlers no socket, so the
// connection is found among this process's open sockets by its two ports.
void dropConnection(int localPort, int remotePort);

}  // namespace standin
