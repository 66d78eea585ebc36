/*
 * Wraps one optional text value for JSON, with a flag that keeps an empty text apart from an
 * absent one.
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
    class Datum
    {
    public:
        Datum() = default;
        explicit Datum(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        // Empty both for a value never set and for one set to "", so ask VarCharValueHasBeenSet()
        // before reading meaning into an empty answer.
        const Aws::String& GetVarCharValue() const { return m_varCharValue; }
        bool VarCharValueHasBeenSet() const { return m_varCharValueHasBeenSet; }
        void SetVarCharValue(const Aws::String& in_value)
        {
            m_varCharValue = in_value;
            m_varCharValueHasBeenSet = true;
        }
        Datum& WithVarCharValue(const Aws::String& in_value)
        {
            SetVarCharValue(in_value);
            return *this;
        }

    private:
        Aws::String m_varCharValue;
        bool m_varCharValueHasBeenSet = false;
    };
}
}
}
