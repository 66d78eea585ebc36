#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace VozoroStreaming
{
namespace Model
{
    // The data of the service's modelled error "InvalidRequestException".
    class InvalidRequestException
    {
    public:
        InvalidRequestException() = default;
        explicit InvalidRequestException(const Utils::Json::JsonView& in_json);
        InvalidRequestException& operator=(const Utils::Json::JsonView& in_json);

        // The members that were set, only.
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetVozoroErrorCode() const { return m_vozoroErrorCode; }
        bool VozoroErrorCodeHasBeenSet() const { return m_vozoroErrorCodeHasBeenSet; }
        void SetVozoroErrorCode(const Aws::String& in_value)
        {
            m_vozoroErrorCode = in_value;
            m_vozoroErrorCodeHasBeenSet = true;
        }

        const Aws::String& GetMessage() const { return m_message; }
        bool MessageHasBeenSet() const { return m_messageHasBeenSet; }
        void SetMessage(const Aws::String& in_value)
        {
            m_message = in_value;
            m_messageHasBeenSet = true;
        }

    private:
        Aws::String m_vozoroErrorCode;
        bool m_vozoroErrorCodeHasBeenSet = false;
        Aws::String m_message;
        bool m_messageHasBeenSet = false;
    };
}
}
}
