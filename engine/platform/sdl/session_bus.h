#pragma once
// Whether the player's session message bus can be found the way the bus
// library looks for it: the address in DBUS_SESSION_BUS_ADDRESS, else the
// socket in the user's runtime directory. Without either, the library would
// start a program to launch a bus, and wait for it, when SDL asks for one.

namespace engine::sdl {

inline constexpr const char* kSessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";

bool SessionBusKnown();

}  // namespace engine::sdl
