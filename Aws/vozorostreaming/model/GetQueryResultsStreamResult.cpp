#include <aws/vozorostreaming/model/GetQueryResultsStreamResult.h>

#include <aws/core/WireNames.h>
#include <aws/core/utils/StringUtils.h>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    GetQueryResultsStreamResult::GetQueryResultsStreamResult()
        : m_payload(std::make_unique<Aws::StringStream>())
    {
    }

    GetQueryResultsStreamResult::GetQueryResultsStreamResult(
        VoririWebServiceResult<Utils::Stream::ResponseStream>&& io_result)
    {
        *this = std::move(io_result);
    }

    GetQueryResultsStreamResult& GetQueryResultsStreamResult::operator=(
        VoririWebServiceResult<Utils::Stream::ResponseStream>&& io_result)
    {
        // The stream first, then the header: the core lower-cases header names.
        m_payload = io_result.TakeOwnershipOfPayload();
        if (!m_payload.HasStream())
        {
            m_payload = Utils::Stream::ResponseStream(std::make_unique<Aws::StringStream>());
        }
        const auto& headers = io_result.GetHeaderValueCollection();
        const auto count = headers.find(WireNames::UPDATE_COUNT_HEADER);
        m_updateCountHasBeenSet = count != headers.end();
        m_updateCountText = m_updateCountHasBeenSet ? count->second : Aws::String();
        m_updateCount = m_updateCountHasBeenSet ? Utils::StringUtils::ConvertToInt64(count->second.c_str()) : 0;
        return *this;
    }
}
}
}
