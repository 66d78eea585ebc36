/*
 * Offers the JSON answer to GetTableMetadata as one typed TableMetadata, with a flag for whether
 * it was given.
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
    // The result of GetTableMetadata: the members it names, when present with their kind.
    class GetTableMetadataResult
    {
    public:
        GetTableMetadataResult() = default;
        GetTableMetadataResult(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);
        GetTableMetadataResult& operator=(const VoririWebServiceResult<Utils::Json::JsonValue>& in_result);

        // Shares its name with the service operation but sends nothing: it just reads the stored
        // member. With no metadata set it returns a default-constructed object, so check
        // TableMetadataHasBeenSet() first.
        const TableMetadata& GetTableMetadata() const { return m_tableMetadata; }
        bool TableMetadataHasBeenSet() const { return m_tableMetadataHasBeenSet; }
        void SetTableMetadata(const TableMetadata& in_value)
        {
            m_tableMetadata = in_value;
            m_tableMetadataHasBeenSet = true;
        }
        GetTableMetadataResult& WithTableMetadata(const TableMetadata& in_value)
        {
            SetTableMetadata(in_value);
            return *this;
        }

    private:
        TableMetadata m_tableMetadata;
        bool m_tableMetadataHasBeenSet = false;
    };
}
}
}
