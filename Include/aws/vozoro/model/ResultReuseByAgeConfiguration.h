#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ResultReuseByAgeConfiguration
    {
    public:
        ResultReuseByAgeConfiguration() = default;
        explicit ResultReuseByAgeConfiguration(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        bool GetEnabled() const { return m_enabled; }
        bool EnabledHasBeenSet() const { return m_enabledHasBeenSet; }
        void SetEnabled(bool in_value)
        {
            m_enabled = in_value;
            m_enabledHasBeenSet = true;
        }
        ResultReuseByAgeConfiguration& WithEnabled(bool in_value)
        {
            SetEnabled(in_value);
            return *this;
        }

        int GetMaxAgeInMinutes() const { return m_maxAgeInMinutes; }
        bool MaxAgeInMinutesHasBeenSet() const { return m_maxAgeInMinutesHasBeenSet; }
        void SetMaxAgeInMinutes(int in_value)
        {
            m_maxAgeInMinutes = in_value;
            m_maxAgeInMinutesHasBeenSet = true;
        }
        ResultReuseByAgeConfiguration& WithMaxAgeInMinutes(int in_value)
        {
            SetMaxAgeInMinutes(in_value);
            return *this;
        }

    private:
        bool m_enabled = false;
        bool m_enabledHasBeenSet = false;
        int m_maxAgeInMinutes = 0;
        bool m_maxAgeInMinutesHasBeenSet = false;
    };
}
}
}
