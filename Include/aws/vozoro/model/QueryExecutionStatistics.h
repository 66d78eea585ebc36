/*
 * Wraps the result reuse information of a query execution for JSON, with a flag for its presence;
 * QueryExecution holds this object as its statistics.
 */
#pragma once

#include <aws/vozoro/model/ResultReuseInformation.h>
#include <aws/core/utils/json/JsonSerializer.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // A structure inside the service's requests and results.
    class QueryExecutionStatistics
    {
    public:
        QueryExecutionStatistics() = default;
        explicit QueryExecutionStatistics(const Utils::Json::JsonView& in_json);
        Utils::Json::JsonValue Jsonize() const;

        // Returns a default-constructed object when nothing was set, so its contents mean
        // something only once ResultReuseInformationHasBeenSet() is true.
        const ResultReuseInformation& GetResultReuseInformation() const { return m_resultReuseInformation; }
        bool ResultReuseInformationHasBeenSet() const { return m_resultReuseInformationHasBeenSet; }
        void SetResultReuseInformation(const ResultReuseInformation& in_value)
        {
            m_resultReuseInformation = in_value;
            m_resultReuseInformationHasBeenSet = true;
        }
        QueryExecutionStatistics& WithResultReuseInformation(const ResultReuseInformation& in_value)
        {
            SetResultReuseInformation(in_value);
            return *this;
        }

    private:
        ResultReuseInformation m_resultReuseInformation;
        // Covers the nested object as a whole, even a default-constructed one passed to the
        // setter.
        bool m_resultReuseInformationHasBeenSet = false;
    };
}
}
}
