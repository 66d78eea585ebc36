#include "SQLEngine/AETree/Relational/AERenamedColumn.h"

#include "RUR/RURColumnMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AERenamedColumn::AERenamedColumn(RUR::IColumn* in_column, AutoPtr<RUR::RURColumnMetadata> in_metadata,
                                     const vireo_wstring& in_name) :
        m_column(in_column), m_metadata(std::move(in_metadata))
    {
        VIREO_ASSERT(in_column);
        VIREO_ASSERT(!m_metadata.IsNull());
        m_metadata->m_name = in_name;
        m_metadata->m_label = in_name;
        m_metadata->m_unnamed = false;
    }

    AERenamedColumn::~AERenamedColumn()
    {
    }

    RUR::RURSearchable AERenamedColumn::GetSearchable() const
    {
        return m_column->GetSearchable();
    }

    void AERenamedColumn::GetLabel(vireo_wstring& out_label) const
    {
        out_label = m_metadata->m_label;
    }

    void AERenamedColumn::GetName(vireo_wstring& out_name) const
    {
        out_name = m_metadata->m_name;
    }

    void AERenamedColumn::GetTableName(vireo_wstring& out_tableName) const
    {
        m_column->GetTableName(out_tableName);
    }

    void AERenamedColumn::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        m_column->GetCatalogName(out_catalogName);
    }

    void AERenamedColumn::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        m_column->GetSchemaName(out_schemaName);
    }

    SqlTypeMetadata* AERenamedColumn::GetMetadata() const
    {
        return m_column->GetMetadata();
    }

    RUR::RURColumnMetadata* AERenamedColumn::GetColumnMetadata() const
    {
        return m_metadata.Get();
    }

    RUR::RURUpdatable AERenamedColumn::GetUpdatable() const
    {
        return m_column->GetUpdatable();
    }

    void AERenamedColumn::LogColumn(ILogger* in_log) const
    {
        m_column->LogColumn(in_log);
    }

    bool AERenamedColumn::IsAutoUnique() const
    {
        return m_column->IsAutoUnique();
    }

    bool AERenamedColumn::IsCaseSensitive() const
    {
        return m_column->IsCaseSensitive();
    }

    RUR::RURNullable AERenamedColumn::IsNullable() const
    {
        return m_column->IsNullable();
    }

    bool AERenamedColumn::IsUnnamed() const
    {
        return false;
    }

    bool AERenamedColumn::IsSortable() const
    {
        return m_column->IsSortable();
    }

    RUR::RURCollatingCoercibility AERenamedColumn::GetCollatingCoercibility() const
    {
        return m_column->GetCollatingCoercibility();
    }

    SharedPtr<RUR::ICollation> AERenamedColumn::GetCollation() const
    {
        return m_column->GetCollation();
    }
}
}
