/*
 * Sets libcurl's time limits for one transfer and explains afterwards which of them ended it.
 * Install hands libcurl a connect limit and a limit on the whole transfer, and registers a
 * progress callback when there is a request time-out. During the transfer the callback feeds byte
 * counts to IsSilentTooLong, which aborts a transfer that is silent or too slow and records the
 * cause in a flag. LimitText and IsDeadlineReached read those flags once the transfer is over. The
 * handle holds a pointer to this object between Install and Remove, so the object must stay in
 * place until then.
 */
#include <aws/core/http/curl/CurlTransferLimits.h>

#include <curl/curl.h>

#include <algorithm>

namespace Aws
{
namespace Http
{
    namespace
    {
        // The configured connect time-out, shortened to what is left before a
        // deadline (in_leftMs, -1 for none); 0 or less for libcurl's own.
        long ConnectLimit(long in_configuredMs, long in_leftMs)
        {
            // With 1000 configured and 300 left the result is 300; with 0 configured it is also
            // 300, since libcurl's own default could outlast the deadline.
            if (in_leftMs < 0)
            {
                return in_configuredMs;
            }
            return in_configuredMs > 0 ? std::min(in_configuredMs, in_leftMs) : in_leftMs;
        }

        // libcurl's progress callback: the two unnamed counts are the expected totals, which play
        // no part here. A non-zero return makes libcurl abort the transfer.
        int CheckSilence(void* io_limits, curl_off_t, curl_off_t in_downloaded, curl_off_t, curl_off_t in_uploaded)
        {
            return static_cast<CurlTransferLimits*>(io_limits)->IsSilentTooLong(in_downloaded, in_uploaded) ? 1 : 0;
        }
    }

    // The connect deadline runs from construction, not from Install. It is computed from
    // m_connectLimitMs, so that member must be declared before it in the class. A negative request
    // time-out becomes 0, which turns the silence and speed checks off.
    CurlTransferLimits::CurlTransferLimits(CURL* in_handle, long in_connectTimeoutMs, long in_requestTimeoutMs,
                                           long in_deadlineLeftMs)
        : m_handle(in_handle),
          m_connectLimitMs(ConnectLimit(in_connectTimeoutMs, in_deadlineLeftMs)),
          m_deadlineLeftMs(in_deadlineLeftMs),
          m_silenceLimit(std::max(in_requestTimeoutMs, 0L)),
          m_connectDeadline(std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(std::max(m_connectLimitMs, 0L))),
          m_lastActivity(std::chrono::steady_clock::now())
    {
    }

    void CurlTransferLimits::Install()
    {
        // 0 for libcurl is its own connect time-out, and no limit on the
        // whole transfer; a handle used again keeps nothing of the last.
        curl_easy_setopt(m_handle, CURLOPT_CONNECTTIMEOUT_MS, m_connectLimitMs > 0 ? m_connectLimitMs : 0L);
        // This limit covers connecting as well as the exchange of data.
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, m_deadlineLeftMs > 0 ? m_deadlineLeftMs : 0L);
        if (m_silenceLimit.count() > 0)
        {
            // libcurl calls no progress function unless NOPROGRESS is 0.
            curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, CheckSilence);
            curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
        }
    }

    // Takes the callback and the pointer to this object out of the handle, so that a later
    // transfer on it cannot call into a destroyed object. The two time-outs stay set until the
    // next Install overwrites them.
    void CurlTransferLimits::Remove()
    {
        curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(nullptr));
        curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
    }

    // Empty unless one of the callback's own checks ended the transfer; a time-out raised by
    // libcurl itself leaves both flags unset.
    std::string CurlTransferLimits::LimitText() const
    {
        if (m_isSilenceTimedOut)
        {
            return "No data sent or received for " + std::to_string(m_silenceLimit.count()) +
                   " ms (the request time-out)";
        }
        if (m_isTooSlow)
        {
            // The elapsed time is measured up to this call, so the text is accurate only right
            // after the transfer.
            return "The transfer came at less than " + std::to_string(MIN_BYTES_PER_SECOND) +
                   " bytes a second after the request time-out of " + std::to_string(m_silenceLimit.count()) +
                   " ms: " + std::to_string(m_downloaded + m_uploaded) + " bytes in " +
                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - m_connectedAt)
                                      .count()) +
                   " ms";
        }
        return std::string();
    }

    // Tells the caller's deadline apart from an ordinary connect time-out, as libcurl reports both
    // with the same code.
    bool CurlTransferLimits::IsDeadlineReached(bool in_isTimedOut) const
    {
        if (!in_isTimedOut || m_isSilenceTimedOut || m_isTooSlow || (m_deadlineLeftMs <= 0))
        {
            return false;
        }
        // The connect limit was cut to the deadline, so whichever of the two ran out, the deadline
        // has passed. With 1000 configured and 5000 left, the limit stays 1000 and the check below
        // must decide.
        if (m_connectLimitMs >= m_deadlineLeftMs)
        {
            return true;
        }
        // Only the whole transfer's limit remains once connected.
        curl_off_t pretransfer = 0;
        return (CURLE_OK == curl_easy_getinfo(m_handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer)) &&
               (0 < pretransfer);
    }

    // Past the connect limit the connection counts as made even without libcurl's word for it, so
    // that the silence check is sure to start at some point.
    bool CurlTransferLimits::HasConnected(std::chrono::steady_clock::time_point in_now) const
    {
        curl_off_t pretransfer = 0;
        return ((CURLE_OK == curl_easy_getinfo(m_handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer)) &&
                (0 < pretransfer)) ||
               (in_now >= m_connectDeadline);
    }

    bool CurlTransferLimits::IsSilentTooLong(std::int64_t in_downloaded, std::int64_t in_uploaded)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!m_isConnected)
        {
            // Moved bytes prove a connection too; this must compare with the old counts before
            // they are replaced below.
            m_isConnected = (in_downloaded != m_downloaded) || (in_uploaded != m_uploaded) || HasConnected(now);
            // Moves forward on each call until the connection is seen, then stays fixed as the
            // start for the speed check.
            m_connectedAt = now;
        }
        if (in_downloaded != m_downloaded || in_uploaded != m_uploaded)
        {
            m_downloaded = in_downloaded;
            m_uploaded = in_uploaded;
            m_lastActivity = now;
            // A trickle of bytes keeps resetting the silence timer, so the speed is checked here
            // as well.
            return IsBehind(now);
        }
        // Time spent connecting is not silence; the connect limit governs it.
        if (!m_isConnected)
        {
            m_lastActivity = now;
            return false;
        }
        if (now - m_lastActivity >= m_silenceLimit)
        {
            m_isSilenceTimedOut = true;
            return true;
        }
        return IsBehind(now);
    }

    bool CurlTransferLimits::IsBehind(std::chrono::steady_clock::time_point in_now)
    {
        // The first time-out is the answer's to begin in, as silence allows;
        // after it, every second must bring its bytes, counted since the
        // connection, so that a burst after a wait is credited.
        const std::int64_t beyondMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(in_now - m_connectedAt - m_silenceLimit).count();
        // Both sides are scaled by 1000 to avoid a rounding division. Were the minimum 100 bytes a
        // second, then 3000 ms after connecting with a 1000 ms time-out, beyondMs is 2000 and 200
        // bytes are just enough.
        if ((beyondMs <= 0) || (beyondMs * MIN_BYTES_PER_SECOND <= (m_downloaded + m_uploaded) * 1000))
        {
            return false;
        }
        m_isTooSlow = true;
        return true;
    }
}
}
