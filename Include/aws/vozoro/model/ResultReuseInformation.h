#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ResultReuseInformation
    {
    public:
        ResultReuseInformation() = default;
        explicit ResultReuseInformation(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        bool GetReusedPreviousResult() const { return m_reusedPreviousResult; }
        bool ReusedPreviousResultHasBeenSet() const { return m_reusedPreviousResultHasBeenSet; }
        void SetReusedPreviousResult(bool in_value)
        {
            m_reusedPreviousResult = in_value;
            m_reusedPreviousResultHasBeenSet = true;
        }
        ResultReuseInformation& WithReusedPreviousResult(bool in_value)
        {
            SetReusedPreviousResult(in_value);
            return *this;
        }

    private:
        bool m_reusedPreviousResult = false;
        bool m_reusedPreviousResultHasBeenSet = false;
    };
}
}
}
