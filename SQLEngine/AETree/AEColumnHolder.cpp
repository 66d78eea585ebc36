/*
 * Stands in for a column by forwarding calls to the one in m_column, which Reset can exchange
 * while users keep the same holder. The methods add no caching or conversion, so an answer comes
 * from the column held at the time of the call. Nothing here copies or frees the column. The
 * constructor and Reset assert that the pointer is not null, and the forwarding methods rely on
 * that without a test of their own.
 */
#include "SQLEngine/AETree/AEColumnHolder.h"

#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    AEColumnHolder::AEColumnHolder(RUR::IColumn* in_column) : m_column(in_column)
    {
        VIREO_ASSERT(in_column);
    }

    AEColumnHolder::~AEColumnHolder()
    {
    }

    // Users of the holder reach the new column from their next call on. A pointer they got earlier
    // from GetMetadata or GetColumnMetadata came from the old column and does not follow the
    // change.
    void AEColumnHolder::Reset(RUR::IColumn* in_column)
    {
        VIREO_ASSERT(in_column);
        m_column = in_column;
    }

    RUR::RURSearchable AEColumnHolder::GetSearchable() const
    {
        return m_column->GetSearchable();
    }

    void AEColumnHolder::GetLabel(vireo_wstring& out_label) const
    {
        m_column->GetLabel(out_label);
    }

    vireo_wstring AEColumnHolder::GetBaseName() const
    {
        return m_column->GetBaseName();
    }

    void AEColumnHolder::GetName(vireo_wstring& out_name) const
    {
        m_column->GetName(out_name);
    }

    vireo_wstring AEColumnHolder::GetBaseTableName() const
    {
        return m_column->GetBaseTableName();
    }

    void AEColumnHolder::GetTableName(vireo_wstring& out_tableName) const
    {
        m_column->GetTableName(out_tableName);
    }

    void AEColumnHolder::GetCatalogName(vireo_wstring& out_catalogName) const
    {
        m_column->GetCatalogName(out_catalogName);
    }

    void AEColumnHolder::GetSchemaName(vireo_wstring& out_schemaName) const
    {
        m_column->GetSchemaName(out_schemaName);
    }

    // The metadata is handed out non-const from a const method: the holder's constness covers its
    // own pointer, not the column behind it.
    SqlTypeMetadata* AEColumnHolder::GetMetadata() const
    {
        return m_column->GetMetadata();
    }

    RUR::RURColumnMetadata* AEColumnHolder::GetColumnMetadata() const
    {
        return m_column->GetColumnMetadata();
    }

    RUR::RURUpdatable AEColumnHolder::GetUpdatable() const
    {
        return m_column->GetUpdatable();
    }

    void AEColumnHolder::LogColumn(ILogger* in_log) const
    {
        m_column->LogColumn(in_log);
    }

    bool AEColumnHolder::IsAutoUnique() const
    {
        return m_column->IsAutoUnique();
    }

    bool AEColumnHolder::IsCaseSensitive() const
    {
        return m_column->IsCaseSensitive();
    }

    RUR::RURNullable AEColumnHolder::IsNullable() const
    {
        return m_column->IsNullable();
    }

    bool AEColumnHolder::IsUnnamed() const
    {
        return m_column->IsUnnamed();
    }

    bool AEColumnHolder::IsSortable() const
    {
        return m_column->IsSortable();
    }

    RUR::RURCollatingCoercibility AEColumnHolder::GetCollatingCoercibility() const
    {
        return m_column->GetCollatingCoercibility();
    }

    SharedPtr<RUR::ICollation> AEColumnHolder::GetCollation() const
    {
        return m_column->GetCollation();
    }
}
}
