#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/stream/ResponseStream.h>

#include <cstdint>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    // The answer of GetQueryResultsStream: the body, handed over unread, and
    // the update count of the response header (0 without it). Move-only.
    class GetQueryResultsStreamResult
    {
    public:
        // An empty stream and a count of 0.
        GetQueryResultsStreamResult();
        GetQueryResultsStreamResult(GetQueryResultsStreamResult&&) noexcept = default;
        GetQueryResultsStreamResult& operator=(GetQueryResultsStreamResult&&) noexcept = default;
        GetQueryResultsStreamResult(const GetQueryResultsStreamResult&) = delete;
        GetQueryResultsStreamResult& operator=(const GetQueryResultsStreamResult&) = delete;

        GetQueryResultsStreamResult(VoririWebServiceResult<Utils::Stream::ResponseStream>&& io_result);
        GetQueryResultsStreamResult& operator=(VoririWebServiceResult<Utils::Stream::ResponseStream>&& io_result);

        Aws::IOStream& GetPayload() const { return m_payload.GetUnderlyingStream(); }

        std::int64_t GetUpdateCount() const { return m_updateCount; }
        void SetUpdateCount(std::int64_t in_value) { m_updateCount = in_value; }

        // Whether the response carried the update-count header, and its
        // value as given, which GetUpdateCount may not have read (a
        // number beyond 64 bits, a fraction, a word).
        bool UpdateCountHasBeenSet() const { return m_updateCountHasBeenSet; }
        const Aws::String& GetUpdateCountText() const { return m_updateCountText; }

    private:
        Utils::Stream::ResponseStream m_payload;
        std::int64_t m_updateCount = 0;
        bool m_updateCountHasBeenSet = false;
        Aws::String m_updateCountText;
    };
}
}
}
