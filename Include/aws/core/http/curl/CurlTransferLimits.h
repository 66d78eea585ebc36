#pragma once

#include <chrono>
#include <cstdint>
#include <string>

typedef void CURL;

namespace Aws
{
namespace Http
{
    // The time limits of one libcurl transfer: the connection phase (the TLS
    // handshake included) within the connect time-out; once connected, the
    // request time-out as a limit on silence (no byte moving either way), and
    // on slowness: beyond its first request time-out the transfer must keep
    // up MIN_BYTES_PER_SECOND, so that an answer trickled a byte at a time
    // ends near the time-out while a long answer that keeps arriving at any
    // real speed is never cut; and the whole transfer within what is left of
    // a deadline. The low-speed option of libcurl averages over five seconds
    // and would notice a silent answer after an upload that much later. One
    // object per transfer, which must outlive it.
    class CurlTransferLimits
    {
    public:
        // The speed below which a transfer fails once its request time-out
        // has passed, in bytes either way: what no real answer falls to.
        static constexpr std::int64_t MIN_BYTES_PER_SECOND = 1024;

        // in_connectTimeoutMs 0 or less: libcurl's own. in_requestTimeoutMs
        // 0 or less: silence is not limited. in_deadlineLeftMs: what is left
        // of an armed deadline, -1 for none; it shortens the connect
        // time-out too.
        CurlTransferLimits(CURL* in_handle, long in_connectTimeoutMs, long in_requestTimeoutMs,
                           long in_deadlineLeftMs);

        CurlTransferLimits(const CurlTransferLimits&) = delete;
        CurlTransferLimits& operator=(const CurlTransferLimits&) = delete;

        // Sets the handle's options: its next transfer is limited.
        void Install();

        // Takes the progress callback off the handle, which then keeps no
        // pointer to this object.
        void Remove();

        // The connection phase's limit in force; 0 or less for libcurl's own.
        long ConnectLimitMs() const { return m_connectLimitMs; }

        // The transfer was ended for its silence.
        bool IsSilenceTimedOut() const { return m_isSilenceTimedOut; }

        // The transfer was ended for its slowness.
        bool IsTooSlow() const { return m_isTooSlow; }

        // Whether libcurl's time-out (in_isTimedOut) that ended the transfer
        // was the deadline's: the whole transfer's limit, or a connect
        // time-out the deadline shortened. A shorter connect time-out of its
        // own is not.
        bool IsDeadlineReached(bool in_isTimedOut) const;

        // Why the silence or the slowness ended the transfer, for its error;
        // empty when neither did.
        std::string LimitText() const;

        // The progress callback's work: true ends the transfer.
        bool IsSilentTooLong(std::int64_t in_downloaded, std::int64_t in_uploaded);

    private:
        bool HasConnected(std::chrono::steady_clock::time_point in_now) const;

        // Beyond the first request time-out since the connection, fewer bytes
        // than MIN_BYTES_PER_SECOND for each millisecond more.
        bool IsBehind(std::chrono::steady_clock::time_point in_now);

        CURL* const m_handle;
        const long m_connectLimitMs;
        const long m_deadlineLeftMs;
        const std::chrono::milliseconds m_silenceLimit;
        // Past it, silence counts whatever libcurl reports.
        const std::chrono::steady_clock::time_point m_connectDeadline;
        std::chrono::steady_clock::time_point m_lastActivity;
        std::chrono::steady_clock::time_point m_connectedAt;
        std::int64_t m_downloaded = 0;
        std::int64_t m_uploaded = 0;
        bool m_isConnected = false;
        bool m_isSilenceTimedOut = false;
        bool m_isTooSlow = false;
    };
}
}
