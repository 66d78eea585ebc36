#include "SQLEngine/RURExt/RURExtIndexColumn.h"

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtIndexColumn::RURExtIndexColumn(RUR::IColumn* in_column, ColumnSortOrder in_sortOrder) :
        m_column(in_column), m_sortOrder(in_sortOrder)
    {
        VIREO_ASSERT(in_column);
    }

    RURExtIndexColumn::RURExtIndexColumn(const RURExtIndexColumn& in_other) :
        RUR::IColumn(in_other), m_column(in_other.m_column), m_sortOrder(in_other.m_sortOrder)
    {
    }

    RURExtIndexColumn::~RURExtIndexColumn()
    {
    }

    RUR::RURSearchable RURExtIndexColumn::GetSearchable() const
    {
        return m_column->GetSearchable();
    }

    void RURExtIndexColumn::GetLabel(vireo_wstring& out_label) const
    {
        m_column->GetLabel(out_label);
    }

    void RURExtIndexColumn::GetName(vireo_wstring& out_name) const
    {
        m_column->GetName(out_name);
    }

    void RURExtIndexColumn::GetTableName(vireo_wstring& out_tableName) const
    {
        m_column->GetTableName(out_tableName);
    }

    void RURExtIndexColumn::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        m_column->GetCatalogName(out_catalogName);
    }

    void RURExtIndexColumn::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        m_column->GetSchemaName(out_schemaName);
    }

    SqlTypeMetadata* RURExtIndexColumn::GetMetadata() const
    {
        return m_column->GetMetadata();
    }

    RUR::RURColumnMetadata* RURExtIndexColumn::GetColumnMetadata() const
    {
        return m_column->GetColumnMetadata();
    }

    RUR::RURUpdatable RURExtIndexColumn::GetUpdatable() const
    {
        return m_column->GetUpdatable();
    }

    void RURExtIndexColumn::LogColumn(ILogger* in_log) const
    {
        VIREO_ASSERT(in_log);
        m_column->LogColumn(in_log);
    }

    bool RURExtIndexColumn::IsAutoUnique() const
    {
        return m_column->IsAutoUnique();
    }

    bool RURExtIndexColumn::IsCaseSensitive() const
    {
        return m_column->IsCaseSensitive();
    }

    RUR::RURNullable RURExtIndexColumn::IsNullable() const
    {
        return m_column->IsNullable();
    }

    bool RURExtIndexColumn::IsUnnamed() const
    {
        return m_column->IsUnnamed();
    }

    bool RURExtIndexColumn::IsSortable() const
    {
        return m_column->IsSortable();
    }

    RUR::RURCollatingCoercibility RURExtIndexColumn::GetCollatingCoercibility() const
    {
        return m_column->GetCollatingCoercibility();
    }

    SharedPtr<RUR::ICollation> RURExtIndexColumn::GetCollation() const
    {
        return m_column->GetCollation();
    }
}
}
