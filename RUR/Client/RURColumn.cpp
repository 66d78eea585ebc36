#include "RUR/RURColumn.h"

#include <string>
#include <vector>

#include "Support/ILogger.h"
#include "Support/InvalidArgumentException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    RURColumn::RURColumn(Support::AutoPtr<Support::SqlTypeMetadata> in_metadata,
                         Support::AutoPtr<RURColumnMetadata> in_columnMetadata) :
        m_metadata(in_metadata),
        m_rurColumnMetadata(in_columnMetadata)
    {
        // Both parts are members already, so a refusal destroys them.
        if (m_rurColumnMetadata.IsNull() || m_rurColumnMetadata->m_collation.IsNull())
        {
            std::vector<Support::vireo_wstring> params;
            params.push_back(Support::vireo_wstring(L"RURColumn.cpp"));
            params.push_back(Support::NumberConverter::ConvertInt32ToWString(__LINE__));
            VIREO_THROW(Support::InvalidArgumentException(
                Support::SupportError(Support::VE_ERR_INVALID_ARG), params));
        }
    }

    RURColumn::~RURColumn()
    {
    }

    RURSearchable RURColumn::GetSearchable() const
    {
        return m_rurColumnMetadata->m_searchable;
    }

    void RURColumn::GetLabel(Support::vireo_wstring& out_label) const
    {
        out_label = m_rurColumnMetadata->m_label;
    }

    Support::vireo_wstring RURColumn::GetBaseName() const
    {
        return m_rurColumnMetadata->m_baseName.IsNull() ? m_rurColumnMetadata->m_name
                                                        : m_rurColumnMetadata->m_baseName;
    }

    void RURColumn::GetName(Support::vireo_wstring& out_name) const
    {
        out_name = m_rurColumnMetadata->m_name;
    }

    Support::vireo_wstring RURColumn::GetBaseTableName() const
    {
        return m_rurColumnMetadata->m_baseTableName.IsNull() ? m_rurColumnMetadata->m_tableName
                                                             : m_rurColumnMetadata->m_baseTableName;
    }

    void RURColumn::GetTableName(Support::vireo_wstring& out_tableName) const
    {
        out_tableName = m_rurColumnMetadata->m_tableName;
    }

    void RURColumn::GetCatalogName(Support::vireo_wstring& out_catalogName) const
    {
        out_catalogName = m_rurColumnMetadata->m_catalogName;
    }

    void RURColumn::GetSchemaName(Support::vireo_wstring& out_schemaName) const
    {
        out_schemaName = m_rurColumnMetadata->m_schemaName;
    }

    Support::SqlTypeMetadata* RURColumn::GetMetadata() const
    {
        return m_metadata.Get();
    }

    RURColumnMetadata* RURColumn::GetColumnMetadata() const
    {
        return m_rurColumnMetadata.Get();
    }

    RURUpdatable RURColumn::GetUpdatable() const
    {
        return m_rurColumnMetadata->m_updatable;
    }

    void RURColumn::LogColumn(Support::ILogger* in_log) const
    {
        ENTRANCE_LOG_SWALLOW_EXCEPTIONS(in_log, "Vireo::RUR", "RURColumn", "LogColumn");
        VIREO_ASSERT(in_log);
        const std::string name = m_rurColumnMetadata->m_name.GetAsAnsiString(Support::ENC_UTF8);
        in_log->LogTrace("Vireo::RUR", "RURColumn", "LogColumn", "%s",
                         ("\tName: " + name).c_str());
        const std::string type =
            m_metadata.IsNull() ? std::string()
                                : m_metadata->GetTypeName().GetAsAnsiString(Support::ENC_UTF8);
        in_log->LogTrace("Vireo::RUR", "RURColumn", "LogColumn", "%s",
                         ("\tType: " + type).c_str());
    }

    bool RURColumn::IsAutoUnique() const
    {
        return m_rurColumnMetadata->m_autoUnique;
    }

    bool RURColumn::IsCaseSensitive() const
    {
        return m_rurColumnMetadata->m_caseSensitive;
    }

    RURNullable RURColumn::IsNullable() const
    {
        return m_rurColumnMetadata->m_nullable;
    }

    bool RURColumn::IsUnnamed() const
    {
        return m_rurColumnMetadata->m_unnamed;
    }

    bool RURColumn::IsSortable() const
    {
        return m_rurColumnMetadata->m_sortable;
    }

    RURCollatingCoercibility RURColumn::GetCollatingCoercibility() const
    {
        return m_rurColumnMetadata->m_collatingCoercibility;
    }

    Support::SharedPtr<ICollation> RURColumn::GetCollation() const
    {
        return m_rurColumnMetadata->m_collation;
    }
}
}
