#pragma once

#include <aws/vozoro/model/ResultReuseByAgeConfiguration.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ResultReuseConfiguration
    {
    public:
        ResultReuseConfiguration() = default;
        explicit ResultReuseConfiguration(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const ResultReuseByAgeConfiguration& GetResultReuseByAgeConfiguration() const { return m_resultReuseByAgeConfiguration; }
        bool ResultReuseByAgeConfigurationHasBeenSet() const { return m_resultReuseByAgeConfigurationHasBeenSet; }
        void SetResultReuseByAgeConfiguration(const ResultReuseByAgeConfiguration& in_value)
        {
            m_resultReuseByAgeConfiguration = in_value;
            m_resultReuseByAgeConfigurationHasBeenSet = true;
        }
        ResultReuseConfiguration& WithResultReuseByAgeConfiguration(const ResultReuseByAgeConfiguration& in_value)
        {
            SetResultReuseByAgeConfiguration(in_value);
            return *this;
        }

    private:
        ResultReuseByAgeConfiguration m_resultReuseByAgeConfiguration;
        bool m_resultReuseByAgeConfigurationHasBeenSet = false;
    };
}
}
}
