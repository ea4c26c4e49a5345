#pragma once
#include <cstdint>

namespace TesselFramework {

// Event codes a socket client reports to its script callback, and the
// results of its network check. Visible to scripts.
struct Protocal {
    static constexpr std::int32_t Connect = 101;
    static constexpr std::int32_t Exception = 102;
    static constexpr std::int32_t Disconnect = 103;
    static constexpr std::int32_t Message = 104;
    static constexpr std::int32_t ConnectFail = 105;

    static constexpr std::int32_t CONN_OK = 10000;
    static constexpr std::int32_t CONN_NoTcpClient = 10001;
    static constexpr std::int32_t CONN_NoNetwork = 10002;
    static constexpr std::int32_t CONN_NotConnected = 10003;
};

}  // namespace TesselFramework
