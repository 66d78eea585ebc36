/*
 * Pairs an encryption choice with a key text for JSON, each with its own flag. The two members are
 * independent: setting one neither checks nor changes the other.
 */
#pragma once

#include <aws/vozoro/model/EncryptionOption.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class EncryptionConfiguration
    {
    public:
        EncryptionConfiguration() = default;
        explicit EncryptionConfiguration(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        EncryptionOption GetEncryptionOption() const { return m_encryptionOption; }
        bool EncryptionOptionHasBeenSet() const { return m_encryptionOptionHasBeenSet; }
        // NOT_SET is accepted like any other value and still raises the flag, so a true flag alone
        // does not prove that a real option was chosen.
        void SetEncryptionOption(EncryptionOption in_value)
        {
            m_encryptionOption = in_value;
            m_encryptionOptionHasBeenSet = true;
        }
        EncryptionConfiguration& WithEncryptionOption(EncryptionOption in_value)
        {
            SetEncryptionOption(in_value);
            return *this;
        }

        const Aws::String& GetKmsKey() const { return m_kmsKey; }
        bool KmsKeyHasBeenSet() const { return m_kmsKeyHasBeenSet; }
        // Does not look at the option: an object set to SSE_S3 keeps a key given here as well.
        void SetKmsKey(const Aws::String& in_value)
        {
            m_kmsKey = in_value;
            m_kmsKeyHasBeenSet = true;
        }
        EncryptionConfiguration& WithKmsKey(const Aws::String& in_value)
        {
            SetKmsKey(in_value);
            return *this;
        }

    private:
        // The initializer matters, since an enum member without one would hold an indeterminate
        // value in a default-constructed object.
        EncryptionOption m_encryptionOption = EncryptionOption::NOT_SET;
        bool m_encryptionOptionHasBeenSet = false;
        Aws::String m_kmsKey;
        bool m_kmsKeyHasBeenSet = false;
    };
}
}
}
