/*
 * Carries one database name to or from JSON, with a flag beside it because an empty string alone
 * cannot show whether a name was given.
 */
#pragma once

#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class Database
    {
    public:
        Database() = default;
        explicit Database(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::String& GetName() const { return m_name; }
        bool NameHasBeenSet() const { return m_nameHasBeenSet; }
        // Copies the text, so the caller may change or drop its own string afterwards.
        void SetName(const Aws::String& in_value)
        {
            m_name = in_value;
            m_nameHasBeenSet = true;
        }
        Database& WithName(const Aws::String& in_value)
        {
            SetName(in_value);
            return *this;
        }

    private:
        Aws::String m_name;
        bool m_nameHasBeenSet = false;
    };
}
}
}
