/*
 * Turns the JSON answer to ListDataCatalogs into a list of catalog summaries and a page token.
 * List and token have separate flags, so a page can hold entries without a token.
 */
#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/vozoro/model/DataCatalogSummary.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of ListDataCatalogs: the members it names, when present with their kind.
    class ListDataCatalogsResult
    {
    public:
        ListDataCatalogsResult() = default;
        ListDataCatalogsResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        ListDataCatalogsResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Aws::Vector<DataCatalogSummary>& GetDataCatalogsSummary() const { return m_dataCatalogsSummary; }
        bool DataCatalogsSummaryHasBeenSet() const { return m_dataCatalogsSummaryHasBeenSet; }
        // Replaces the whole list. An empty vector still raises the flag, which keeps "no
        // catalogs" apart from "no list given".
        void SetDataCatalogsSummary(const Aws::Vector<DataCatalogSummary>& in_value)
        {
            m_dataCatalogsSummary = in_value;
            m_dataCatalogsSummaryHasBeenSet = true;
        }
        ListDataCatalogsResult& WithDataCatalogsSummary(const Aws::Vector<DataCatalogSummary>& in_value)
        {
            SetDataCatalogsSummary(in_value);
            return *this;
        }
        // Appends one entry and keeps those already there: after setting a list of two, one call
        // here makes it three. It does not pass through the setter, so it must raise the flag
        // itself.
        ListDataCatalogsResult& AddDataCatalogsSummary(const DataCatalogSummary& in_value)
        {
            // May reallocate, which invalidates references and iterators to entries taken earlier
            // through GetDataCatalogsSummary().
            m_dataCatalogsSummary.push_back(in_value);
            m_dataCatalogsSummaryHasBeenSet = true;
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        ListDataCatalogsResult& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::Vector<DataCatalogSummary> m_dataCatalogsSummary;
        bool m_dataCatalogsSummaryHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
