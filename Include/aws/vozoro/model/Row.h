#pragma once

#include <aws/vozoro/model/Datum.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class Row
    {
    public:
        Row() = default;
        explicit Row(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        const Aws::Vector<Datum>& GetData() const { return m_data; }
        bool DataHasBeenSet() const { return m_dataHasBeenSet; }
        void SetData(const Aws::Vector<Datum>& in_value)
        {
            m_data = in_value;
            m_dataHasBeenSet = true;
        }
        Row& WithData(const Aws::Vector<Datum>& in_value)
        {
            SetData(in_value);
            return *this;
        }
        Row& AddData(const Datum& in_value)
        {
            m_data.push_back(in_value);
            m_dataHasBeenSet = true;
            return *this;
        }

    private:
        Aws::Vector<Datum> m_data;
        bool m_dataHasBeenSet = false;
    };
}
}
}
