/*
 * Turns the JSON answer to ListTableMetadata into a list of TableMetadata and a page token. It
 * uses the element type that GetTableMetadataResult holds singly, so a change to that type reaches
 * both results.
 */
#pragma once

#include <aws/core/client/VoririWebServiceResult.h>
#include <aws/core/utils/json/JsonSerializer.h>
#include <aws/vozoro/model/TableMetadata.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The result of ListTableMetadata: the members it names, when present with their kind.
    class ListTableMetadataResult
    {
    public:
        ListTableMetadataResult() = default;
        ListTableMetadataResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        ListTableMetadataResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        const Aws::Vector<TableMetadata>& GetTableMetadataList() const { return m_tableMetadataList; }
        bool TableMetadataListHasBeenSet() const { return m_tableMetadataListHasBeenSet; }
        void SetTableMetadataList(const Aws::Vector<TableMetadata>& in_value)
        {
            m_tableMetadataList = in_value;
            m_tableMetadataListHasBeenSet = true;
        }
        // Discards entries added before it: AddTableMetadataList(a).WithTableMetadataList({b})
        // leaves b alone, while the reverse order leaves b, then a.
        ListTableMetadataResult& WithTableMetadataList(const Aws::Vector<TableMetadata>& in_value)
        {
            SetTableMetadataList(in_value);
            return *this;
        }
        // Copies the entry, so later changes to the caller's object do not show in the list.
        ListTableMetadataResult& AddTableMetadataList(const TableMetadata& in_value)
        {
            m_tableMetadataList.push_back(in_value);
            m_tableMetadataListHasBeenSet = true;
            return *this;
        }

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        ListTableMetadataResult& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::Vector<TableMetadata> m_tableMetadataList;
        bool m_tableMetadataListHasBeenSet = false;
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
