#pragma once

#include <aws/vozoro/model/EncryptionConfiguration.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class ResultConfiguration
    {
    public:
        ResultConfiguration() = default;
        explicit ResultConfiguration(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetOutputLocation() const { return m_outputLocation; }
        bool OutputLocationHasBeenSet() const { return m_outputLocationHasBeenSet; }
        void SetOutputLocation(const Aws::String& in_value)
        {
            m_outputLocation = in_value;
            m_outputLocationHasBeenSet = true;
        }
        ResultConfiguration& WithOutputLocation(const Aws::String& in_value)
        {
            SetOutputLocation(in_value);
            return *this;
        }

        const EncryptionConfiguration& GetEncryptionConfiguration() const { return m_encryptionConfiguration; }
        bool EncryptionConfigurationHasBeenSet() const { return m_encryptionConfigurationHasBeenSet; }
        void SetEncryptionConfiguration(const EncryptionConfiguration& in_value)
        {
            m_encryptionConfiguration = in_value;
            m_encryptionConfigurationHasBeenSet = true;
        }
        ResultConfiguration& WithEncryptionConfiguration(const EncryptionConfiguration& in_value)
        {
            SetEncryptionConfiguration(in_value);
            return *this;
        }

    private:
        Aws::String m_outputLocation;
        bool m_outputLocationHasBeenSet = false;
        EncryptionConfiguration m_encryptionConfiguration;
        bool m_encryptionConfigurationHasBeenSet = false;
    };
}
}
}
