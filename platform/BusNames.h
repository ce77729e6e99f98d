#pragma once

namespace oblen::bus {

// Where the programs of the suite are found on the user's session bus. The interfaces
// themselves are written in dbus/*.xml.
inline constexpr char kAgentService[] = "org.oblen.kx7.Tunelink";
inline constexpr char kAgentPath[] = "/org/oblen/kx7/Agent";
inline constexpr char kAgentInterface[] = "org.oblen.kx7.Agent1";

inline constexpr char kDeckService[] = "org.oblen.kx7.Tunedeck";
inline constexpr char kDeckPath[] = "/org/oblen/kx7/Deck";
inline constexpr char kDeckInterface[] = "org.oblen.kx7.Deck1";

inline constexpr char kBeaconService[] = "org.oblen.kx7.Beacon";
inline constexpr char kBeaconPath[] = "/org/oblen/kx7/Beacon";

// The agent's errors.
inline constexpr char kErrorNoMouse[] = "org.oblen.kx7.Error.NoMouse";
inline constexpr char kErrorMouseNotWritten[] = "org.oblen.kx7.Error.MouseNotWritten";
inline constexpr char kErrorInvalidArgument[] = "org.oblen.kx7.Error.InvalidArgument";
inline constexpr char kErrorFilesUnreadable[] = "org.oblen.kx7.Error.FilesUnreadable";
inline constexpr char kErrorNotFollowing[] = "org.oblen.kx7.Error.NotFollowing";

} // namespace oblen::bus
