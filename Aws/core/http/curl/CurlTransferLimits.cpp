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
            if (in_leftMs < 0)
            {
                return in_configuredMs;
            }
            return in_configuredMs > 0 ? std::min(in_configuredMs, in_leftMs) : in_leftMs;
        }

        int CheckSilence(void* io_limits, curl_off_t, curl_off_t in_downloaded, curl_off_t, curl_off_t in_uploaded)
        {
            return static_cast<CurlTransferLimits*>(io_limits)->IsSilentTooLong(in_downloaded, in_uploaded) ? 1 : 0;
        }
    }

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
        curl_easy_setopt(m_handle, CURLOPT_TIMEOUT_MS, m_deadlineLeftMs > 0 ? m_deadlineLeftMs : 0L);
        if (m_silenceLimit.count() > 0)
        {
            curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, CheckSilence);
            curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, this);
        }
    }

    void CurlTransferLimits::Remove()
    {
        curl_easy_setopt(m_handle, CURLOPT_NOPROGRESS, 1L);
        curl_easy_setopt(m_handle, CURLOPT_XFERINFOFUNCTION, static_cast<curl_xferinfo_callback>(nullptr));
        curl_easy_setopt(m_handle, CURLOPT_XFERINFODATA, static_cast<void*>(nullptr));
    }

    std::string CurlTransferLimits::SilenceText() const
    {
        return "No data sent or received for " + std::to_string(m_silenceLimit.count()) +
               " ms (the request time-out)";
    }

    bool CurlTransferLimits::IsDeadlineReached(bool in_isTimedOut) const
    {
        if (!in_isTimedOut || m_isSilenceTimedOut || (m_deadlineLeftMs <= 0))
        {
            return false;
        }
        if (m_connectLimitMs >= m_deadlineLeftMs)
        {
            return true;
        }
        // Only the whole transfer's limit remains once connected.
        curl_off_t pretransfer = 0;
        return (CURLE_OK == curl_easy_getinfo(m_handle, CURLINFO_PRETRANSFER_TIME_T, &pretransfer)) &&
               (0 < pretransfer);
    }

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
        if (in_downloaded != m_downloaded || in_uploaded != m_uploaded)
        {
            m_downloaded = in_downloaded;
            m_uploaded = in_uploaded;
            m_lastActivity = now;
            m_isConnected = true;
            return false;
        }
        if (!m_isConnected)
        {
            m_isConnected = HasConnected(now);
            m_lastActivity = now;
            return false;
        }
        if (now - m_lastActivity < m_silenceLimit)
        {
            return false;
        }
        m_isSilenceTimedOut = true;
        return true;
    }
}
}
