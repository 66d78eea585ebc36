/*
 * Puts a replaceable column behind the IColumn interface, so that a result set can keep one column
 * object while the column that answers changes. The constructor sets the borrowed pointer, Reset
 * exchanges it, and the getters answer from whichever column is current.
 */
#ifndef VIREO_SQLENGINE_AECOLUMNHOLDER_H
#define VIREO_SQLENGINE_AECOLUMNHOLDER_H

#include "RUR/IColumn.h"

namespace Vireo
{
namespace SQLEngine
{
    // A result-set column that answers from a column it holds but does not
    // own (a column of a query operation's tree); Reset points it at another.
    class AEColumnHolder : public RUR::IColumn
    {
    public:
        // A null column fails the assertion.
        explicit AEColumnHolder(RUR::IColumn* in_column);

        ~AEColumnHolder() override;

        // When the tree that owns the current column is about to go away, this must be called
        // before the next getter, or the holder would read a destroyed column.
        void Reset(RUR::IColumn* in_column);

        RUR::RURSearchable GetSearchable() const override;
        void GetLabel(Support::vireo_wstring& out_label) const override;
        Support::vireo_wstring GetBaseName() const override;
        void GetName(Support::vireo_wstring& out_name) const override;
        Support::vireo_wstring GetBaseTableName() const override;
        void GetTableName(Support::vireo_wstring& out_tableName) const override;
        void GetCatalogName(Support::vireo_wstring& out_catalogName) const override;
        void GetSchemaName(Support::vireo_wstring& out_schemaName) const override;
        // A pointer obtained before a Reset describes the earlier column, so ask again afterwards.
        Support::SqlTypeMetadata* GetMetadata() const override;
        RUR::RURColumnMetadata* GetColumnMetadata() const override;
        RUR::RURUpdatable GetUpdatable() const override;
        void LogColumn(Support::ILogger* in_log) const override;
        bool IsAutoUnique() const override;
        bool IsCaseSensitive() const override;
        RUR::RURNullable IsNullable() const override;
        bool IsUnnamed() const override;
        bool IsSortable() const override;
        RUR::RURCollatingCoercibility GetCollatingCoercibility() const override;
        Support::SharedPtr<RUR::ICollation> GetCollation() const override;

    private:
        // Borrowed: its owner must outlive every use of the holder.
        RUR::IColumn* m_column;
    };
}
}

#endif
