#include <aws/vozorostreaming/model/InvalidRequestException.h>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    namespace
    {
        constexpr char VOZORO_ERROR_CODE[] = "VozoroErrorCode";
        constexpr char MESSAGE[] = "Message";
    }

    InvalidRequestException::InvalidRequestException(const Utils::Json::JsonView& in_json)
    {
        *this = in_json;
    }

    InvalidRequestException& InvalidRequestException::operator=(const Utils::Json::JsonView& in_json)
    {
        if (in_json.ValueExists(VOZORO_ERROR_CODE))
        {
            SetVozoroErrorCode(in_json.GetString(VOZORO_ERROR_CODE));
        }
        if (in_json.ValueExists(MESSAGE))
        {
            SetMessage(in_json.GetString(MESSAGE));
        }
        return *this;
    }

    Utils::Json::JsonValue InvalidRequestException::Jsonize() const
    {
        Utils::Json::JsonValue payload;
        if (m_vozoroErrorCodeHasBeenSet)
        {
            payload.WithString(VOZORO_ERROR_CODE, m_vozoroErrorCode);
        }
        if (m_messageHasBeenSet)
        {
            payload.WithString(MESSAGE, m_message);
        }
        return payload;
    }
}
}
}
